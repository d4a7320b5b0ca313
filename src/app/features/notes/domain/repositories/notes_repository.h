#pragma once

#include <QList>
#include <QString>

#include "features/notes/domain/entities/note_category_entity.h"
#include "core/documents/note_entity.h"

// Notes and their categories. Synchronous; UI thread. Store failures are thrown; unreadable
// records are skipped by every read.
class NotesRepository {
public:
    virtual ~NotesRepository() = default;

    // Newest first.
    virtual QList<NoteEntity> getAllNotes() = 0;
    virtual QList<NoteEntity> getNotesByCategory(const QString& categoryId) = 0;
    // Creates the built-in categories on the very first read; oldest first.
    virtual QList<NoteCategoryEntity> getCategories() = 0;
    // Stores the note under its id, replacing a note of the same id.
    virtual void addNote(const NoteEntity& note) = 0;
    // A new category named `name` as given (callers trim it), created now.
    virtual NoteCategoryEntity createCategory(const QString& name) = 0;
    virtual void deleteNote(const QString& noteId) = 0;
    // The category and every note filed in it.
    virtual void deleteCategory(const QString& categoryId) = 0;
    virtual void deleteAllNotesByCategory(const QString& categoryId) = 0;
    // Every category and every note.
    virtual void deleteAllCategories() = 0;
};
