#pragma once

#include <memory>

#include "features/bookmarks/data/datasources/bookmark_local_data_source.h"
#include "features/bookmarks/domain/repositories/bookmark_repository.h"

class BookmarkRepositoryImpl : public BookmarkRepository {
public:
    explicit BookmarkRepositoryImpl(std::shared_ptr<BookmarkLocalDataSource> dataSource);

    QCoro::Task<QList<BookmarkEntity>> getBookmarks() override;
    void toggleBookmark(const BookmarkEntity& entity) override;
    void removeAllBookmarks() override;

private:
    std::shared_ptr<BookmarkLocalDataSource> m_dataSource;
};
