#pragma once

#include <QList>
#include <QVariant>

#include <memory>
#include <optional>

#include "core/navigation/route_page.h"
#include "core/bloc/subscription.h"
#include "features/notes/presentation/cubit/notes_state.h"

class NotesCubit;
class NotesListFrame;
class QToolButton;

// "/notes/list": the notes of one category, newest first, with deleting them. Has its own
// NotesCubit and reloads whenever a screen above it closes.
class NotesListingPage : public RoutePage {
    Q_OBJECT
public:
    explicit NotesListingPage(const NoteCategoryEntity& category, QWidget* parent = nullptr);
    ~NotesListingPage() override;

    // The category a route carries, or none when it carries something else.
    static std::optional<NoteCategoryEntity> categoryFrom(const QVariant& extra);

    const NoteCategoryEntity& category() const { return m_category; }
    NotesCubit& cubit() const { return *m_cubit; }
    NotesListFrame* frame() const { return m_frame; }
    QToolButton* deleteAllAction() const { return m_deleteAll; }

    void onRevealed() override;
    // Shows the note ("/notes/detail").
    void openNote(const NoteEntity& note);
    void confirmDeleteNote(const NoteEntity& note);
    void confirmDeleteAll();

protected:
    void retranslate() override;

private:
    void render(const NotesState& state, bool force = false);

    NoteCategoryEntity m_category;
    std::shared_ptr<NotesCubit> m_cubit;
    NotesListFrame* m_frame;
    QToolButton* m_deleteAll;
    Subscription m_watch;
    QList<NoteEntity> m_shownNotes;  // the cards built; empty when none are
};
