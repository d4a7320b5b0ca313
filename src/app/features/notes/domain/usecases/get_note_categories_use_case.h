#pragma once

#include <memory>

#include "features/notes/domain/repositories/notes_repository.h"

// Every category, oldest first; the built-in ones are created on the very first call.
class GetNoteCategoriesUseCase {
public:
    explicit GetNoteCategoriesUseCase(std::shared_ptr<NotesRepository> repository);

    QList<NoteCategoryEntity> call();

private:
    std::shared_ptr<NotesRepository> m_repository;
};
