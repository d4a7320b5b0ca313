#pragma once

#include <QList>

#include <optional>

#include "core/documents/document_entity.h"
#include "core/documents/note_entity.h"

// The notes taken from one document.
class DocumentNotes {
public:
    // Whether a note was taken from `document`: same id, same path, or the same non-empty name
    // (a file reopened under another id is still recognised).
    static bool belongsTo(const NoteEntity& note, const DocumentEntity& document);
    // The notes of `document` among `all`, in their order; an active note missing from them is
    // put in front.
    static QList<NoteEntity> select(const QList<NoteEntity>& all, const DocumentEntity& document,
                                    const std::optional<NoteEntity>& activeNote);
    // The document's notes from the store (newest first), or none when no NoteCapture is
    // registered or the store fails (logged as "Error loading document notes: ...").
    static std::optional<QList<NoteEntity>> load(const DocumentEntity& document,
                                                 const std::optional<NoteEntity>& activeNote);
};
