#pragma once

#include <memory>

#include "features/notes/domain/repositories/notes_repository.h"

// Deletes one note.
class DeleteNoteUseCase {
public:
    explicit DeleteNoteUseCase(std::shared_ptr<NotesRepository> repository);

    void call(const QString& noteId);

private:
    std::shared_ptr<NotesRepository> m_repository;
};
