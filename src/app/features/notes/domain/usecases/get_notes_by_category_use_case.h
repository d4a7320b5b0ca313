#pragma once

#include <memory>

#include "features/notes/domain/repositories/notes_repository.h"

// The notes filed in one category, newest first.
class GetNotesByCategoryUseCase {
public:
    explicit GetNotesByCategoryUseCase(std::shared_ptr<NotesRepository> repository);

    QList<NoteEntity> call(const QString& categoryId);

private:
    std::shared_ptr<NotesRepository> m_repository;
};
