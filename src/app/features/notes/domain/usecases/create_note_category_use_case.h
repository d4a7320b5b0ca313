#pragma once

#include <memory>

#include "features/notes/domain/repositories/notes_repository.h"

// Stores a new category with the (already trimmed) name and returns it.
class CreateNoteCategoryUseCase {
public:
    explicit CreateNoteCategoryUseCase(std::shared_ptr<NotesRepository> repository);

    NoteCategoryEntity call(const QString& name);

private:
    std::shared_ptr<NotesRepository> m_repository;
};
