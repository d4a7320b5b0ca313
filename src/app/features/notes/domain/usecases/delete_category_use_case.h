#pragma once

#include <memory>

#include "features/notes/domain/repositories/notes_repository.h"

// Deletes the category and every note filed in it.
class DeleteCategoryUseCase {
public:
    explicit DeleteCategoryUseCase(std::shared_ptr<NotesRepository> repository);

    void call(const QString& categoryId);

private:
    std::shared_ptr<NotesRepository> m_repository;
};
