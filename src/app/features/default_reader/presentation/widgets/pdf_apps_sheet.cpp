#include "features/default_reader/presentation/widgets/pdf_apps_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/bottom_sheet.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/settings_tile.h"
#include "l10n/app_localizations.h"

PdfAppsSheet::PdfAppsSheet(const QList<PdfApp>& apps, std::function<void(const QString&)> chosen,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pdfAppsSheet"));
    const AppLocalizations& l10n = AppLocalizations::of();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 4, 20, 8);
    layout->setSpacing(8);
    auto* title = new QLabel(l10n.selectPdfApplication(), this);
    title->setProperty("role", QStringLiteral("title"));
    layout->addWidget(title);
    if (apps.isEmpty()) {
        auto* none = new QLabel(l10n.noPdfApplicationsFound(), this);
        none->setObjectName(QStringLiteral("noPdfApplications"));
        none->setProperty("role", QStringLiteral("muted"));
        layout->addWidget(none);
    }
    for (const PdfApp& app : apps) {
        auto* row = new SettingsTile(MaterialIcon::pictureAsPdf, app.appName, app.packageName, this);
        row->setObjectName(QStringLiteral("pdfAppRow"));
        QPixmap image;
        if (!app.icon.isEmpty() && image.loadFromData(app.icon)) {
            auto* icon = new QLabel(row);
            icon->setPixmap(image.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            row->setTrailingWidget(icon);
        }
        connect(row, &SettingsTile::clicked, this, [this, chosen, id = app.packageName] {
            chosen(id);
            close();
        });
        layout->addWidget(row);
    }
    auto* cancel = new QPushButton(l10n.cancel(), this);
    cancel->setObjectName(QStringLiteral("pdfAppsCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    connect(cancel, &QPushButton::clicked, this, &PdfAppsSheet::close);
    layout->addWidget(cancel, 0, Qt::AlignRight);
}

PdfAppsSheet* PdfAppsSheet::present(QWidget* context, const QList<PdfApp>& apps,
                                    std::function<void(const QString&)> chosen) {
    auto* content = new PdfAppsSheet(apps, std::move(chosen));
    return BottomSheet::show(context, content) != nullptr ? content : nullptr;
}

void PdfAppsSheet::close() {
    if (BottomSheet* sheet = BottomSheet::containing(this)) {
        sheet->close();
    }
}
