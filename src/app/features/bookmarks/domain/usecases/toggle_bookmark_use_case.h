#pragma once

#include <memory>

#include "features/bookmarks/domain/repositories/bookmark_repository.h"

// Removes the document's bookmark, or sets it with the entity's time.
class ToggleBookmarkUseCase {
public:
    explicit ToggleBookmarkUseCase(std::shared_ptr<BookmarkRepository> repository);

    void call(const BookmarkEntity& entity);

private:
    std::shared_ptr<BookmarkRepository> m_repository;
};
