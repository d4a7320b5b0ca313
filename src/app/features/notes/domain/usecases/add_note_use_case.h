#pragma once

#include <memory>

#include "features/notes/domain/repositories/notes_repository.h"

// Stores the note under its id.
class AddNoteUseCase {
public:
    explicit AddNoteUseCase(std::shared_ptr<NotesRepository> repository);

    void call(const NoteEntity& note);

private:
    std::shared_ptr<NotesRepository> m_repository;
};
