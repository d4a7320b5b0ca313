#include "features/file_info/presentation/widgets/file_info_details_card.h"

#include <QLocale>
#include <QVBoxLayout>

#include "core/theme/material_icon.h"
#include "core/utils/file_path_codec.h"
#include "core/utils/formatters.h"
#include "features/file_info/presentation/widgets/file_info_detail_row.h"
#include "l10n/app_localizations.h"

namespace {
// Icons of the font that the shared icon list does not name.
constexpr auto kExtensionIcon = static_cast<MaterialIcon>(0xe87b);  // extension
constexpr auto kModifiedIcon = static_cast<MaterialIcon>(0xe923);   // update
constexpr auto kCreatedIcon = static_cast<MaterialIcon>(0xe935);    // calendar_today
constexpr auto kAccessedIcon = static_cast<MaterialIcon>(0xe192);   // access_time
}  // namespace

FileInfoDetailsCard::FileInfoDetailsCard(const FileInfoEntity& info, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("fileInfoDetailsCard"));
    setProperty("role", QStringLiteral("card"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);

    const AppLocalizations& l10n = AppLocalizations::of();
    const QString notAvailable = l10n.notAvailable();
    addRow("fileName", MaterialIcon::insertDriveFile, l10n.fileName(), info.name);
    addRow("fileType", MaterialIcon::category, l10n.fileType(), info.typeDescription());
    addRow("fileExtension", kExtensionIcon, l10n.fileExtension(), extensionText(info.extension));
    addRow("fileSize", MaterialIcon::storage, l10n.fileSize(), sizeText(info.size));
    FileInfoDetailRow* location =
        addRow("filePath", info.isWebDocument ? MaterialIcon::link : MaterialIcon::folder,
               l10n.filePath(), FilePathCodec::displayText(info.path));
    location->addCopyButton();
    connect(location, &FileInfoDetailRow::copyRequested, this,
            &FileInfoDetailsCard::copyPathRequested);
    addRow("modifiedDate", kModifiedIcon, l10n.modifiedDate(),
           Formatters::formatDateTime(info.modified));
    addRow("createdDate", kCreatedIcon, l10n.createdDate(),
           info.created ? Formatters::formatDateTime(*info.created) : notAvailable);
    if (info.accessed) {
        addRow("lastAccessed", kAccessedIcon, l10n.lastAccessed(),
               Formatters::formatDateTime(*info.accessed));
    }
}

QString FileInfoDetailsCard::sizeText(qint64 size) {
    static const QLocale kUsEnglish(QLocale::English, QLocale::UnitedStates);
    return Formatters::formatBytes(size) + QStringLiteral(" (") + kUsEnglish.toString(size) +
           QStringLiteral(" bytes)");
}

QString FileInfoDetailsCard::extensionText(const QString& extension) {
    const QString upper = QString(extension).remove(u'.').toUpper();
    return upper.isEmpty() ? AppLocalizations::of().notAvailable() : QStringLiteral(".") + upper;
}

FileInfoDetailRow* FileInfoDetailsCard::addRow(const char* key, MaterialIcon icon,
                                               const QString& label, const QString& value) {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    if (layout->count() > 0) {
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setProperty("role", QStringLiteral("divider"));
        layout->addWidget(divider);
    }
    auto* row = new FileInfoDetailRow(icon, label, value, this);
    row->setObjectName(QStringLiteral("fileInfoRow_") + QLatin1String(key));
    layout->addWidget(row);
    return row;
}
