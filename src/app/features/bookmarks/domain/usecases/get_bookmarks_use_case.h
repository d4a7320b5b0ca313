#pragma once

#include <memory>

#include "features/bookmarks/domain/repositories/bookmark_repository.h"

// The bookmarks whose file exists, newest first.
class GetBookmarksUseCase {
public:
    explicit GetBookmarksUseCase(std::shared_ptr<BookmarkRepository> repository);

    QCoro::Task<QList<BookmarkEntity>> call();

private:
    std::shared_ptr<BookmarkRepository> m_repository;
};
