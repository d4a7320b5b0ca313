#pragma once

#include <memory>

#include "features/notes/domain/repositories/notes_repository.h"

// Every note of every category, newest first.
class GetAllNotesUseCase {
public:
    explicit GetAllNotesUseCase(std::shared_ptr<NotesRepository> repository);

    QList<NoteEntity> call();

private:
    std::shared_ptr<NotesRepository> m_repository;
};
