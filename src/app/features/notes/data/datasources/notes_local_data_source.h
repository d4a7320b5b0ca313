#pragma once

#include <QList>
#include <QString>

#include "features/notes/data/models/note_category_model.h"
#include "features/notes/data/models/note_model.h"

// Notes and note categories in the `notes` and `note_categories` boxes, keyed by their ids.
// Unreadable records are skipped by every read and never deleted one by one. Write failures
// throw boxstore::BoxStoreError. Synchronous; call from the UI thread.
class NotesLocalDataSource {
public:
    static constexpr int kDefaultCategoryCount = 4;

    virtual ~NotesLocalDataSource() = default;

    // Creates the built-in categories once (General, Work, Personal, Study) when the category box
    // is empty and the settings flag "has_initialized_note_categories" is not set, then returns
    // every readable category, oldest `createdAt` first. Throws StoredValueTypeError when the flag
    // holds a non-boolean.
    virtual QList<NoteCategoryModel> getCategories() = 0;
    virtual NoteCategoryModel addCategory(const NoteCategoryModel& category) = 0;
    // Deletes the category and then, in one batch, its readable notes.
    virtual void deleteCategory(const QString& categoryId) = 0;
    // Empties both boxes. The flag stays set, so the built-ins are not created again.
    virtual void deleteAllCategories() = 0;

    // Newest `createdAt` first.
    virtual QList<NoteModel> getAllNotes() const = 0;
    virtual QList<NoteModel> getNotesByCategory(const QString& categoryId) const = 0;
    virtual void addNote(const NoteModel& note) = 0;
    virtual void deleteNote(const QString& noteId) = 0;
    // Deletes, in one batch, every readable note whose `categoryId` equals the argument.
    virtual void deleteAllNotesByCategory(const QString& categoryId) = 0;
};
