#pragma once

#include <QList>

#include <memory>

#include "core/navigation/route_page.h"
#include "core/bloc/subscription.h"
#include "features/notes/presentation/cubit/notes_state.h"

class FloatingActionButton;
class NotesCubit;
class NotesListFrame;
class QToolButton;

// "/notes": the note categories, oldest first, with creating and deleting them. Has its own
// NotesCubit and reloads whenever a screen above it closes.
class NotesCategoriesPage : public RoutePage {
    Q_OBJECT
public:
    explicit NotesCategoriesPage(QWidget* parent = nullptr);
    ~NotesCategoriesPage() override;

    NotesCubit& cubit() const { return *m_cubit; }
    NotesListFrame* frame() const { return m_frame; }
    QToolButton* deleteAllAction() const { return m_deleteAll; }
    FloatingActionButton* createButton() const { return m_fab; }

    void onRevealed() override;
    // Opens the create-category dialog; a name it returns becomes a new category.
    void createCategory();
    // Shows the notes of the category ("/notes/list").
    void openCategory(const NoteCategoryEntity& category);
    void confirmDeleteCategory(const NoteCategoryEntity& category);
    void confirmDeleteAll();

protected:
    void retranslate() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render(const NotesState& state, bool force = false);
    void placeFab();

    std::shared_ptr<NotesCubit> m_cubit;
    NotesListFrame* m_frame;
    QToolButton* m_deleteAll;
    FloatingActionButton* m_fab;
    Subscription m_watch;
    QList<NoteCategoryEntity> m_shownCategories;  // the cards built; empty when none are
};
