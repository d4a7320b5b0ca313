#include "features/notes/presentation/widgets/note_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/document_views/document_type_style.h"
#include "core/theme/app_theme.h"
#include "core/widgets/icon_button.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/clamped_text.h"
#include "core/widgets/elided_label.h"
#include "features/notes/presentation/widgets/note_date_text.h"
#include "l10n/app_localizations.h"

namespace {
constexpr int kContentLines = 3;
constexpr int kContentPixelSize = 15;
}  // namespace

NoteCard::NoteCard(const NoteEntity& note, QWidget* parent) : NotesCardFrame(parent), m_note(note) {
    setObjectName(QStringLiteral("noteCard_") + note.id);
    setAccessibleName(note.content);
    const AppLocalizations& l10n = AppLocalizations::of();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 8, 6);
    layout->setSpacing(8);

    m_content = new ClampedText(note.content, kContentLines, this);
    m_content->setObjectName(QStringLiteral("noteCardContent"));
    QFont contentFont = m_content->font();
    contentFont.setPixelSize(kContentPixelSize);
    m_content->setFont(contentFont);
    m_content->setContentsMargins(0, 0, 8, 0);
    layout->addWidget(m_content);

    auto* documentRow = new QHBoxLayout;
    documentRow->setContentsMargins(0, 0, 8, 0);
    documentRow->setSpacing(6);
    m_pdfIcon = new IconView(MaterialIcon::pictureAsPdf, 18, this);
    documentRow->addWidget(m_pdfIcon);
    m_document = new ElidedLabel(note.documentName, this);
    m_document->setObjectName(QStringLiteral("noteCardDocument"));
    m_document->setProperty("role", QStringLiteral("muted"));
    documentRow->addWidget(m_document, 1);
    m_page = new QLabel(l10n.pageNumberText(note.pageNumber), this);
    m_page->setObjectName(QStringLiteral("noteCardPage"));
    m_page->setTextFormat(Qt::PlainText);
    documentRow->addWidget(m_page);
    layout->addLayout(documentRow);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(6);
    m_date = new QLabel(NoteDateText::abbreviated(note.createdAt), this);
    m_date->setObjectName(QStringLiteral("noteCardDate"));
    m_date->setProperty("role", QStringLiteral("caption"));
    m_date->setTextFormat(Qt::PlainText);
    footer->addWidget(m_date, 1);
    m_delete = new IconButton(MaterialIcon::deleteIcon, this);
    m_delete->setObjectName(QStringLiteral("noteCardDelete"));
    m_delete->setTone(IconButton::Tone::error);
    m_delete->setToolTip(l10n.deleteNote());
    connect(m_delete, &QToolButton::clicked, this, &NotesCardFrame::deleteRequested);
    footer->addWidget(m_delete);
    layout->addLayout(footer);

    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &NoteCard::restyle);
    restyle();
}

void NoteCard::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    m_pdfIcon->setColor(DocumentTypeStyle::color(DocumentType::pdf));
    QColor tint = colors.primary;
    tint.setAlphaF(0.15);
    m_page->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; "
                                         "padding: 2px 8px; font-size: 12px; font-weight: 600; }")
                              .arg(AppTheme::css(tint), AppTheme::css(colors.onSurface)));
}
