#include "features/documents/presentation/widgets/document_options_bottom_sheet.h"

#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariant>

#include "core/documents/document_marks.h"
#include "core/navigation/router.h"
#include "core/dependency_injection/service_registry.h"
#include "core/document_views/document_type_style.h"
#include "core/services/share_service.h"
#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "core/widgets/bottom_sheet.h"
#include "core/widgets/icon_button.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/quick_action_button.h"
#include "core/widgets/snackbar_service.h"
#include "features/documents/presentation/widgets/delete_document_dialog.h"
#include "features/documents/presentation/widgets/rename_document_dialog.h"
#include "features/documents/presentation/widgets/save_as_copy_dialog.h"
#include "features/documents/presentation/widgets/sheet_action_row.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kTypeSquare = 44;
constexpr int kTypeIconSize = 24;

// One line of text that ends in an ellipsis when it does not fit.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent) : QLabel(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void setFullText(const QString& text) {
        m_full = text;
        setToolTip(text);
        refresh();
    }
    QString fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        refresh();
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            refresh();
        }
    }

private:
    void refresh() { setText(fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(0, width()))); }

    QString m_full;
};

}  // namespace

BottomSheet* DocumentOptionsBottomSheet::show(QWidget* context, const DocumentEntity& document,
                                              const QRect& anchor) {
    if (!context) {
        return nullptr;
    }
    auto* content = new DocumentOptionsBottomSheet(document);
    content->setShareAnchor(anchor);
    return BottomSheet::show(context, content);
}

DocumentOptionsBottomSheet::DocumentOptionsBottomSheet(const DocumentEntity& document,
                                                       QWidget* parent)
    : QWidget(parent), m_document(document) {
    setObjectName(QStringLiteral("documentOptionsSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 4, 20, 16);
    layout->setSpacing(0);
    layout->addLayout(buildHeader());
    layout->addSpacing(20);
    layout->addLayout(buildQuickActions());
    layout->addSpacing(16);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("role", QStringLiteral("divider"));
    layout->addWidget(divider);
    layout->addSpacing(8);
    m_saveAsCopy = new SheetActionRow(MaterialIcon::contentCopy, QString(), this);
    m_saveAsCopy->setObjectName(QStringLiteral("documentOptionsSaveAsCopy"));
    m_delete = new SheetActionRow(MaterialIcon::deleteIcon, QString(), this);
    m_delete->setObjectName(QStringLiteral("documentOptionsDelete"));
    m_delete->setDestructive(true);
    layout->addWidget(m_saveAsCopy);
    layout->addWidget(m_delete);
    connectActions();

    m_marksWatch = DocumentMarks::of().listen([this] { refreshToggles(); });
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this,
            &DocumentOptionsBottomSheet::restyle);
    restyle();
    retranslate();
}

QLayout* DocumentOptionsBottomSheet::buildHeader() {
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    m_typeIcon = new IconView(DocumentTypeStyle::icon(m_document.type), kTypeIconSize, this);
    header->addWidget(m_typeIcon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new ElidedLabel(this);
    name->setObjectName(QStringLiteral("documentOptionsName"));
    QFont bold = name->font();
    bold.setPixelSize(16);
    bold.setBold(true);
    name->setFont(bold);
    name->setFullText(m_document.name);
    m_name = name;
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("documentOptionsDetails"));
    m_details->setProperty("role", QStringLiteral("caption"));
    m_details->setText(Formatters::formatDate(m_document.modified) + QStringLiteral(" \u2022 ") +
                       Formatters::formatBytes(m_document.size));
    texts->addWidget(m_name);
    texts->addWidget(m_details);
    header->addLayout(texts, 1);
    m_pin = new IconButton(MaterialIcon::pushPinOutlined, this);
    m_pin->setObjectName(QStringLiteral("documentOptionsPin"));
    m_bookmark = new IconButton(MaterialIcon::bookmarkBorder, this);
    m_bookmark->setObjectName(QStringLiteral("documentOptionsBookmark"));
    header->addWidget(m_pin);
    header->addWidget(m_bookmark);
    return header;
}

QLayout* DocumentOptionsBottomSheet::buildQuickActions() {
    auto* quick = new QHBoxLayout;
    quick->setSpacing(12);
    m_share = new QuickActionButton(MaterialIcon::share, QString(), this);
    m_share->setObjectName(QStringLiteral("documentOptionsShare"));
    m_rename = new QuickActionButton(MaterialIcon::driveFileRenameOutline, QString(), this);
    m_rename->setObjectName(QStringLiteral("documentOptionsRename"));
    m_fileInfo = new QuickActionButton(MaterialIcon::infoOutline, QString(), this);
    m_fileInfo->setObjectName(QStringLiteral("documentOptionsFileInfo"));
    for (QuickActionButton* button : {m_share, m_rename, m_fileInfo}) {
        quick->addWidget(button, 1);
    }
    return quick;
}

void DocumentOptionsBottomSheet::connectActions() {
    connect(m_pin, &QAbstractButton::clicked, this, &DocumentOptionsBottomSheet::togglePin);
    connect(m_bookmark, &QAbstractButton::clicked, this,
            &DocumentOptionsBottomSheet::toggleBookmark);
    connect(m_share, &QAbstractButton::clicked, this, &DocumentOptionsBottomSheet::share);
    connect(m_rename, &QAbstractButton::clicked, this, &DocumentOptionsBottomSheet::rename);
    connect(m_fileInfo, &QAbstractButton::clicked, this, &DocumentOptionsBottomSheet::showFileInfo);
    connect(m_saveAsCopy, &QAbstractButton::clicked, this, &DocumentOptionsBottomSheet::saveAsCopy);
    connect(m_delete, &QAbstractButton::clicked, this, &DocumentOptionsBottomSheet::deleteDocument);
}

void DocumentOptionsBottomSheet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void DocumentOptionsBottomSheet::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_share->setLabel(l10n.share());
    m_rename->setLabel(l10n.rename());
    m_fileInfo->setLabel(l10n.fileInfo());
    m_saveAsCopy->setText(l10n.saveAsCopyTitle());
    m_delete->setText(l10n.delete_());
    refreshToggles();
}

void DocumentOptionsBottomSheet::restyle() {
    const QColor color = DocumentTypeStyle::color(m_document.type);
    QColor tint = color;
    tint.setAlphaF(0.12);
    m_typeIcon->setColor(color);
    m_typeIcon->setBackground(tint, kTypeSquare, 12);
}

void DocumentOptionsBottomSheet::refreshToggles() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const bool pinned = DocumentMarks::of().isPinned(m_document.id);
    m_pin->setMaterialIcon(pinned ? MaterialIcon::pushPin : MaterialIcon::pushPinOutlined);
    m_pin->setTone(pinned ? IconButton::Tone::primary : IconButton::Tone::onSurface);
    m_pin->setToolTip(pinned ? l10n.unpinDocument() : l10n.pinDocument());
    const bool bookmarked = DocumentMarks::of().isBookmarked(m_document.id);
    m_bookmark->setMaterialIcon(bookmarked ? MaterialIcon::bookmark : MaterialIcon::bookmarkBorder);
    m_bookmark->setTone(bookmarked ? IconButton::Tone::primary : IconButton::Tone::onSurface);
    m_bookmark->setToolTip(bookmarked ? l10n.removeBookmark() : l10n.bookmark());
}

void DocumentOptionsBottomSheet::togglePin() {
    DocumentMarks& marks = DocumentMarks::of();
    const bool wasPinned = marks.isPinned(m_document.id);
    marks.togglePin(m_document);
    const AppLocalizations& l10n = AppLocalizations::of();
    SnackbarService::showInfo(this, wasPinned ? l10n.documentUnpinned() : l10n.documentPinned());
    refreshToggles();
}

void DocumentOptionsBottomSheet::toggleBookmark() {
    DocumentMarks::of().toggleBookmark(m_document);
    refreshToggles();
}

void DocumentOptionsBottomSheet::closeThen(std::function<void(QWidget* window)> action) {
    if (m_closing) {
        return;
    }
    BottomSheet* sheet = BottomSheet::containing(this);
    QPointer<QWidget> window = this->window();
    if (!sheet) {
        action(window);
        return;
    }
    m_closing = true;
    // Runs once the sheet is down, so the next screen or dialog keeps the focus it takes.
    connect(sheet, &BottomSheet::closed, window.data(), [window, action = std::move(action)] {
        if (window) {
            action(window);
        }
    });
    sheet->close();
}

void DocumentOptionsBottomSheet::share() {
    QRect anchor = m_anchor;
    if (!anchor.isValid()) {
        if (BottomSheet* sheet = BottomSheet::containing(this)) {
            anchor = QRect(sheet->panel()->mapToGlobal(QPoint(0, 0)), sheet->panel()->size());
        }
    }
    closeThen([document = m_document, anchor](QWidget*) {
        if (!sl.isRegistered<ShareService>()) {
            return;
        }
        sl.get<ShareService>()->shareDocument(
            document, AppLocalizations::of(), std::nullopt,
            anchor.isValid() ? std::optional<QRect>(anchor) : std::nullopt);
    });
}

void DocumentOptionsBottomSheet::rename() {
    closeThen(
        [document = m_document](QWidget* window) { RenameDocumentDialog::show(window, document); });
}

void DocumentOptionsBottomSheet::showFileInfo() {
    closeThen([document = m_document](QWidget*) {
        Router::of().push(QStringLiteral("/file-info"), QVariant::fromValue(document));
    });
}

void DocumentOptionsBottomSheet::saveAsCopy() {
    closeThen(
        [document = m_document](QWidget* window) { SaveAsCopyDialog::show(window, document); });
}

void DocumentOptionsBottomSheet::deleteDocument() {
    closeThen(
        [document = m_document](QWidget* window) { DeleteDocumentDialog::show(window, document); });
}
