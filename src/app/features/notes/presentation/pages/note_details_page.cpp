#include "features/notes/presentation/pages/note_details_page.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantMap>

#include <exception>

#include "core/navigation/router.h"
#include "core/navigation/navigator.h"
#include "core/dependency_injection/service_registry.h"
#include "core/document_views/document_type_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/page_scaffold.h"
#include "core/widgets/primary_button.h"
#include "core/widgets/snackbar_service.h"
#include "core/documents/document_entity.h"
#include "features/notes/domain/usecases/delete_note_use_case.h"
#include "features/notes/presentation/widgets/delete_note_dialog.h"
#include "core/widgets/elided_label.h"
#include "features/notes/presentation/widgets/note_date_text.h"
#include "features/notes/presentation/widgets/notes_card_frame.h"
#include "l10n/app_localizations.h"

namespace {
constexpr int kContentPixelSize = 16;
constexpr int kDocumentIconSquare = 44;
constexpr int kButtonIconSize = 20;
}  // namespace

NoteDetailsPage::NoteDetailsPage(const NoteEntity& note, QWidget* parent)
    : RoutePage(parent), m_note(note) {
    setObjectName(QStringLiteral("noteDetailsPage"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("page"));
    auto* scaffold = PageScaffold::fill(this);
    m_bar = scaffold->bar();

    QWidget* column = scaffold->column();
    QVBoxLayout* body = scaffold->columnLayout();
    body->setContentsMargins(AppTheme::kPageMargin, 8, AppTheme::kPageMargin, 16);
    body->setSpacing(16);
    body->addLayout(buildMetaRow(column));
    body->addWidget(buildContentCard(column));
    m_heading = new QLabel(column);
    m_heading->setObjectName(QStringLiteral("attachedDocumentHeading"));
    m_heading->setProperty("role", QStringLiteral("sectionHeader"));
    body->addSpacing(4);
    body->addWidget(m_heading);
    body->addWidget(buildDocumentCard(column));
    body->addStretch();
    scaffold->addFooter(buildFooter());

    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &NoteDetailsPage::restyle);
    restyle();
}

QLayout* NoteDetailsPage::buildMetaRow(QWidget* parent) {
    auto* meta = new QHBoxLayout;
    meta->setSpacing(12);
    m_chip = new QWidget(parent);
    m_chip->setObjectName(QStringLiteral("noteCategoryChip"));
    m_chip->setAttribute(Qt::WA_StyledBackground);
    auto* chipLayout = new QHBoxLayout(m_chip);
    chipLayout->setContentsMargins(10, 5, 12, 5);
    chipLayout->setSpacing(6);
    m_chipIcon = new IconView(MaterialIcon::folder, 16, m_chip);
    chipLayout->addWidget(m_chipIcon);
    m_chipText = new QLabel(m_note.categoryName, m_chip);
    m_chipText->setObjectName(QStringLiteral("noteCategoryChipText"));
    m_chipText->setTextFormat(Qt::PlainText);
    chipLayout->addWidget(m_chipText);
    meta->addWidget(m_chip, 0, Qt::AlignVCenter);
    meta->addStretch();
    m_date = new QLabel(NoteDateText::full(m_note.createdAt), parent);
    m_date->setObjectName(QStringLiteral("noteDetailsDate"));
    m_date->setProperty("role", QStringLiteral("caption"));
    m_date->setTextFormat(Qt::PlainText);
    meta->addWidget(m_date, 0, Qt::AlignVCenter);
    return meta;
}

QWidget* NoteDetailsPage::buildContentCard(QWidget* parent) {
    auto* contentCard = new QFrame(parent);
    contentCard->setObjectName(QStringLiteral("noteContentCard"));
    contentCard->setProperty("role", QStringLiteral("card"));
    auto* contentLayout = new QVBoxLayout(contentCard);
    contentLayout->setContentsMargins(20, 18, 20, 18);
    m_content = new QLabel(m_note.content, contentCard);
    m_content->setObjectName(QStringLiteral("noteDetailsContent"));
    m_content->setTextFormat(Qt::PlainText);
    m_content->setWordWrap(true);
    m_content->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_content->setCursor(Qt::IBeamCursor);
    QFont contentFont = m_content->font();
    contentFont.setPixelSize(kContentPixelSize);
    m_content->setFont(contentFont);
    contentLayout->addWidget(m_content);
    return contentCard;
}

QWidget* NoteDetailsPage::buildFooter() {
    auto* footer = new QWidget(this);
    auto* footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(AppTheme::kPageMargin, 8, AppTheme::kPageMargin,
                                     AppTheme::kPageMargin);
    m_delete = new QPushButton(footer);
    m_delete->setObjectName(QStringLiteral("deleteNoteButton"));
    m_delete->setProperty("variant", QStringLiteral("danger"));
    m_delete->setCursor(Qt::PointingHandCursor);
    m_delete->setFixedHeight(PrimaryButton::kFullWidthHeight);
    m_delete->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
    // White on the error colour in both themes, as the button's text.
    m_delete->setIcon(IconFont::icon(MaterialIcon::deleteIcon, Qt::white, kButtonIconSize));
    connect(m_delete, &QPushButton::clicked, this, &NoteDetailsPage::confirmDelete);
    footerLayout->addWidget(m_delete);
    return footer;
}

std::optional<NoteEntity> NoteDetailsPage::noteFrom(const QVariant& extra) {
    if (extra.metaType() == QMetaType::fromType<NoteEntity>()) {
        return extra.value<NoteEntity>();
    }
    return std::nullopt;
}

QWidget* NoteDetailsPage::buildDocumentCard(QWidget* parent) {
    m_documentCard = new NotesCardFrame(parent);
    m_documentCard->setObjectName(QStringLiteral("attachedDocumentCard"));
    m_documentCard->setAccessibleName(m_note.documentName);
    connect(m_documentCard, &NotesCardFrame::openRequested, this,
            &NoteDetailsPage::openAttachedDocument);
    connect(m_documentCard, &NotesCardFrame::deleteRequested, this,
            &NoteDetailsPage::confirmDelete);
    auto* row = new QHBoxLayout(m_documentCard);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    m_documentIcon = new IconView(MaterialIcon::pictureAsPdf, 24, m_documentCard);
    row->addWidget(m_documentIcon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new ElidedLabel(m_note.documentName, m_documentCard);
    name->setObjectName(QStringLiteral("attachedDocumentName"));
    QFont nameFont = name->font();
    nameFont.setPixelSize(15);
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    texts->addWidget(name);
    m_pageText = new QLabel(m_documentCard);
    m_pageText->setObjectName(QStringLiteral("attachedDocumentPage"));
    m_pageText->setProperty("role", QStringLiteral("muted"));
    texts->addWidget(m_pageText);
    row->addLayout(texts, 1);
    m_openIcon = new IconView(MaterialIcon::openInNew, 22, m_documentCard);
    row->addWidget(m_openIcon);
    return m_documentCard;
}

void NoteDetailsPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_bar->setTitle(l10n.noteDetailsTitle());
    m_heading->setText(l10n.attachedDocument());
    m_pageText->setText(l10n.pageNumberText(m_note.pageNumber));
    m_delete->setText(l10n.deleteNote());
}

void NoteDetailsPage::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    QColor tint = colors.primary;
    tint.setAlphaF(0.15);
    m_chip->setStyleSheet(
        QStringLiteral("#noteCategoryChip { background: %1; border-radius: 14px; }"
                       "#noteCategoryChipText { color: %2; font-size: 13px; "
                       "font-weight: 600; }")
            .arg(AppTheme::css(tint), AppTheme::css(colors.onSurface)));
    m_chipIcon->setColor(colors.accentText);
    const QColor pdf = DocumentTypeStyle::color(DocumentType::pdf);
    QColor pdfTint = pdf;
    pdfTint.setAlphaF(0.12);
    m_documentIcon->setColor(pdf);
    m_documentIcon->setBackground(pdfTint, kDocumentIconSquare, 12);
    m_openIcon->setColor(colors.accentText);
}

void NoteDetailsPage::openAttachedDocument() {
    DocumentEntity document;
    document.id = m_note.documentId;
    document.name = m_note.documentName;
    document.path = m_note.documentPath;
    document.type = DocumentType::pdf;
    document.extension = QStringLiteral("pdf");
    document.size = 0;
    document.modified = QDateTime::currentDateTime();
    document.isPinned = false;
    QVariantMap extra;
    extra.insert(QStringLiteral("document"), QVariant::fromValue(document));
    extra.insert(QStringLiteral("initialPage"), m_note.pageNumber);
    extra.insert(QStringLiteral("initialNote"), QVariant::fromValue(m_note));
    Router::of().push(QStringLiteral("/reader"), extra);
}

void NoteDetailsPage::confirmDelete() {
    QPointer<NoteDetailsPage> self(this);
    DeleteNoteDialog::ask(this, {}, [self](std::optional<bool> confirmed) {
        if (!self || confirmed != true) {
            return;
        }
        try {
            sl.get<DeleteNoteUseCase>()->call(self->m_note.id);
        } catch (const std::exception& error) {
            // The note stays listed; nothing more to tell than the store's own failure.
            qWarning().noquote() << "Could not delete note" << self->m_note.id << error.what();
            return;
        }
        SnackbarService::showSuccess(self, AppLocalizations::of().noteDeletedSuccess());
        if (Router::of().topScreen() == self) {
            Router::of().pop();
        }
    });
}

void NoteDetailsPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        confirmDelete();
        return;
    }
    RoutePage::keyPressEvent(event);
}
