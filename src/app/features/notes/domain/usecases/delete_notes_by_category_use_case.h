#pragma once

#include <memory>

#include "features/notes/domain/repositories/notes_repository.h"

// Deletes every note filed in the category; the category stays.
class DeleteNotesByCategoryUseCase {
public:
    explicit DeleteNotesByCategoryUseCase(std::shared_ptr<NotesRepository> repository);

    void call(const QString& categoryId);

private:
    std::shared_ptr<NotesRepository> m_repository;
};
