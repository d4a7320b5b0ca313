#pragma once

#include <memory>

#include "boxstore/box.h"
#include "features/notes/data/datasources/notes_local_data_source.h"

class NotesLocalDataSourceImpl : public NotesLocalDataSource {
public:
    // The open `notes` box (registry instance "notes_box"), `note_categories` box
    // ("note_categories_box") and `settings` box (no instance name).
    NotesLocalDataSourceImpl(std::shared_ptr<boxstore::Box> notesBox,
                             std::shared_ptr<boxstore::Box> categoriesBox,
                             std::shared_ptr<boxstore::Box> settingsBox);

    QList<NoteCategoryModel> getCategories() override;
    NoteCategoryModel addCategory(const NoteCategoryModel& category) override;
    void deleteCategory(const QString& categoryId) override;
    void deleteAllCategories() override;

    QList<NoteModel> getAllNotes() const override;
    QList<NoteModel> getNotesByCategory(const QString& categoryId) const override;
    void addNote(const NoteModel& note) override;
    void deleteNote(const QString& noteId) override;
    void deleteAllNotesByCategory(const QString& categoryId) override;

private:
    void ensureDefaultCategories();

    std::shared_ptr<boxstore::Box> m_notes;
    std::shared_ptr<boxstore::Box> m_categories;
    std::shared_ptr<boxstore::Box> m_settings;
};
