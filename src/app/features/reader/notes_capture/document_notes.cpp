#include "features/reader/notes_capture/document_notes.h"

#include <QDebug>

#include <algorithm>
#include <exception>

#include "core/dependency_injection/service_registry.h"
#include "core/notes/note_capture.h"

bool DocumentNotes::belongsTo(const NoteEntity& note, const DocumentEntity& document) {
    return note.documentId == document.id || note.documentPath == document.path ||
           (!note.documentName.isEmpty() && note.documentName == document.name);
}

QList<NoteEntity> DocumentNotes::select(const QList<NoteEntity>& all,
                                        const DocumentEntity& document,
                                        const std::optional<NoteEntity>& activeNote) {
    QList<NoteEntity> notes;
    for (const NoteEntity& note : all) {
        if (belongsTo(note, document)) {
            notes.append(note);
        }
    }
    if (activeNote) {
        const bool listed = std::any_of(notes.begin(), notes.end(), [&](const NoteEntity& note) {
            return note.id == activeNote->id;
        });
        if (!listed) {
            notes.prepend(*activeNote);
        }
    }
    return notes;
}

std::optional<QList<NoteEntity>> DocumentNotes::load(const DocumentEntity& document,
                                                     const std::optional<NoteEntity>& activeNote) {
    if (!sl.isRegistered<NoteCapture>()) {
        return std::nullopt;
    }
    try {
        return select(sl.get<NoteCapture>()->allNotes(), document, activeNote);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Error loading document notes: " + QString::fromUtf8(error.what());
    } catch (...) {
        qWarning().noquote() << "Error loading document notes: unknown error";
    }
    return std::nullopt;
}
