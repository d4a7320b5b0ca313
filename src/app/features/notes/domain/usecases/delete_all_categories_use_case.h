#pragma once

#include <memory>

#include "features/notes/domain/repositories/notes_repository.h"

// Deletes every category and every note; the built-in categories do not come back.
class DeleteAllCategoriesUseCase {
public:
    explicit DeleteAllCategoriesUseCase(std::shared_ptr<NotesRepository> repository);

    void call();

private:
    std::shared_ptr<NotesRepository> m_repository;
};
