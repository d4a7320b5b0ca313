#include "features/notes/presentation/pages/notes_listing_page.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/dependency_injection/service_registry.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/snackbar_service.h"
#include "features/notes/presentation/cubit/notes_cubit.h"
#include "features/notes/presentation/widgets/delete_note_dialog.h"
#include "features/notes/presentation/widgets/note_card.h"
#include "features/notes/presentation/widgets/notes_card_list.h"
#include "features/notes/presentation/widgets/notes_empty_view.h"
#include "features/notes/presentation/widgets/notes_list_frame.h"
#include "l10n/app_localizations.h"

NotesListingPage::NotesListingPage(const NoteCategoryEntity& category, QWidget* parent)
    : RoutePage(parent), m_category(category), m_cubit(sl.get<NotesCubit>()) {
    setObjectName(QStringLiteral("notesListingPage"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new NotesListFrame(MaterialIcon::notes, this);
    layout->addWidget(m_frame);
    // The navigator focuses the page; the frame then takes Up and Down to the cards.
    setFocusProxy(m_frame);
    // The name as stored, like the category card.
    m_frame->bar()->setTitle(m_category.name);

    m_deleteAll = m_frame->bar()->addAction(MaterialIcon::deleteForever, QString());
    m_deleteAll->setObjectName(QStringLiteral("deleteAllNotesAction"));
    connect(m_deleteAll, &QToolButton::clicked, this, &NotesListingPage::confirmDeleteAll);

    m_watch = m_cubit->listen([this](const NotesState& state) { render(state); });
    m_cubit->loadNotesByCategory(m_category.id);
    render(m_cubit->state());
}

NotesListingPage::~NotesListingPage() {
    m_watch = Subscription();
    m_cubit->close();
}

std::optional<NoteCategoryEntity> NotesListingPage::categoryFrom(const QVariant& extra) {
    if (extra.metaType() == QMetaType::fromType<NoteCategoryEntity>()) {
        return extra.value<NoteCategoryEntity>();
    }
    return std::nullopt;
}

void NotesListingPage::onRevealed() {
    m_cubit->loadNotesByCategory(m_category.id);
}

void NotesListingPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_deleteAll->setToolTip(l10n.deleteAllNotes());
    m_frame->emptyView()->setText(l10n.noNotesFound());
    render(m_cubit->state(), true);
}

void NotesListingPage::render(const NotesState& state, bool force) {
    const bool empty = state.notes.isEmpty();
    m_deleteAll->setVisible(!empty);
    if (state.isLoading && empty) {
        m_frame->setShown(NotesListFrame::Shown::loading);
        return;
    }
    if (empty) {
        m_frame->setShown(NotesListFrame::Shown::empty);
        m_shownNotes.clear();
        return;
    }
    m_frame->setShown(NotesListFrame::Shown::cards);
    if (!force && state.notes == m_shownNotes) {
        return;
    }
    m_shownNotes = state.notes;
    QList<NotesCardFrame*> cards;
    for (const NoteEntity& note : state.notes) {
        auto* card = new NoteCard(note);
        connect(card, &NotesCardFrame::openRequested, this, [this, note] { openNote(note); });
        connect(card, &NotesCardFrame::deleteRequested, this,
                [this, note] { confirmDeleteNote(note); });
        cards.append(card);
    }
    m_frame->list()->setCards(cards);
}

void NotesListingPage::openNote(const NoteEntity& note) {
    Router::of().push(QStringLiteral("/notes/detail"), QVariant::fromValue(note));
}

void NotesListingPage::confirmDeleteNote(const NoteEntity& note) {
    QPointer<NotesListingPage> self(this);
    DeleteNoteDialog::ask(this, {}, [self, noteId = note.id](std::optional<bool> confirmed) {
        if (self && confirmed == true) {
            self->m_cubit->deleteNote(noteId, self->m_category.id);
        }
    });
}

void NotesListingPage::confirmDeleteAll() {
    const AppLocalizations& l10n = AppLocalizations::of();
    QPointer<NotesListingPage> self(this);
    DeleteNoteDialog::ask(this,
                          {.title = l10n.deleteAllNotesInCategoryTitle(),
                           .message = l10n.deleteAllNotesInCategoryConfirmMessage(),
                           .confirmLabel = l10n.deleteAllNotes()},
                          [self](std::optional<bool> confirmed) {
                              if (!self || confirmed != true) {
                                  return;
                              }
                              self->m_cubit->deleteAllNotesByCategory(self->m_category.id);
                              // A failure stays in the state; it is not reported as done.
                              if (self && !self->m_cubit->state().error) {
                                  SnackbarService::showSuccess(
                                      self,
                                      AppLocalizations::of().allCategoryNotesDeletedSuccess());
                              }
                          });
}
