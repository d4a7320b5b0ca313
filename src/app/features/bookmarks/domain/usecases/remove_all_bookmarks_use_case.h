#pragma once

#include <memory>

#include "features/bookmarks/domain/repositories/bookmark_repository.h"

// Removes every bookmark.
class RemoveAllBookmarksUseCase {
public:
    explicit RemoveAllBookmarksUseCase(std::shared_ptr<BookmarkRepository> repository);

    void call();

private:
    std::shared_ptr<BookmarkRepository> m_repository;
};
