#include "features/reader/notes_capture/saved_notes_bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/bottom_sheet.h"
#include "core/widgets/icon_button.h"
#include "core/widgets/icon_view.h"
#include "features/reader/notes_capture/saved_note_card.h"
#include "l10n/app_localizations.h"

namespace {
constexpr int kCardSpacing = 12;
constexpr int kTitlePixelSize = 18;
}  // namespace

BottomSheet* SavedNotesBottomSheet::show(QWidget* context, const QList<NoteEntity>& notes,
                                         const std::optional<NoteEntity>& activeNote,
                                         OnChosen onChosen) {
    if (context == nullptr) {
        return nullptr;
    }
    auto* content = new SavedNotesBottomSheet(notes, activeNote, std::move(onChosen));
    content->setFixedHeight(std::max(0, context->window()->height() / 2 - BottomSheet::kHandleAreaHeight -
                                                BottomSheet::kBottomPadding));
    return BottomSheet::show(context, content);
}

SavedNotesBottomSheet::SavedNotesBottomSheet(const QList<NoteEntity>& notes,
                                             const std::optional<NoteEntity>& activeNote,
                                             OnChosen onChosen, QWidget* parent)
    : QWidget(parent), m_onChosen(std::move(onChosen)) {
    setObjectName(QStringLiteral("savedNotesSheet"));
    const AppLocalizations& l10n = AppLocalizations::of();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 8);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    m_icon = new IconView(MaterialIcon::notes, 24, this);
    header->addWidget(m_icon);
    m_title = new QLabel(l10n.notesTitle(), this);
    m_title->setObjectName(QStringLiteral("savedNotesTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(kTitlePixelSize);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    header->addWidget(m_title);
    m_count = new QLabel(QString::number(notes.size()), this);
    m_count->setObjectName(QStringLiteral("savedNotesCount"));
    m_count->setAlignment(Qt::AlignCenter);
    header->addWidget(m_count, 0, Qt::AlignVCenter);
    header->addStretch(1);
    m_close = new IconButton(MaterialIcon::close, this);
    m_close->setObjectName(QStringLiteral("savedNotesClose"));
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (BottomSheet* sheet = BottomSheet::containing(this))
            sheet->close();
    });
    header->addWidget(m_close);
    layout->addLayout(header);

    if (notes.isEmpty()) {
        m_empty = new QLabel(l10n.noNotesFound(), this);
        m_empty->setObjectName(QStringLiteral("savedNotesEmpty"));
        m_empty->setProperty("role", QStringLiteral("muted"));
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->setWordWrap(true);
        layout->addWidget(m_empty, 1);
    } else {
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("savedNotesList"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        auto* list = new QWidget(scroll);
        auto* listLayout = new QVBoxLayout(list);
        listLayout->setContentsMargins(0, 0, 0, 0);
        listLayout->setSpacing(kCardSpacing);
        for (const NoteEntity& note : notes) {
            auto* card = new SavedNoteCard(note, activeNote && activeNote->id == note.id, list);
            connect(card, &SavedNoteCard::chosen, this, &SavedNotesBottomSheet::choose);
            listLayout->addWidget(card);
            m_cards.append(card);
        }
        listLayout->addStretch(1);
        scroll->setWidget(list);
        list->setAutoFillBackground(false);  // setWidget() turned it on; the sheet shows through
        layout->addWidget(scroll, 1);
    }
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &SavedNotesBottomSheet::restyle);
    restyle();
}

void SavedNotesBottomSheet::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    m_icon->setColor(colors.accentText);
    m_count->setStyleSheet(
        QStringLiteral("#savedNotesCount { background: %1; color: %2;"
                       " border-radius: 10px; padding: 0 7px;"
                       " font-size: 12px; font-weight: 700; min-width: 6px; min-height: 20px; max-height: 20px; }")
            .arg(AppTheme::css(colors.primary), AppTheme::css(colors.onPrimary)));
}

void SavedNotesBottomSheet::choose(const NoteEntity& note) {
    const OnChosen onChosen = m_onChosen;
    if (BottomSheet* sheet = BottomSheet::containing(this)) {
        sheet->close();
    }
    if (onChosen) {
        onChosen(note);
    }
}
