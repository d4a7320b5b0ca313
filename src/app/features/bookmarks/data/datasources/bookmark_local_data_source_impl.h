#pragma once

#include <memory>

#include "boxstore/box.h"
#include "features/bookmarks/data/datasources/bookmark_local_data_source.h"

class BookmarkLocalDataSourceImpl : public BookmarkLocalDataSource {
public:
    // `box` is the open `bookmarks` box (registry instance "bookmark_box").
    explicit BookmarkLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box);

    QList<BookmarkModel> getBookmarks() override;
    bool isBookmarked(const QString& key) const override;
    void addBookmark(const BookmarkModel& model) override;
    void removeBookmark(const QString& key) override;
    void clearBookmarks() override;

private:
    std::shared_ptr<boxstore::Box> m_box;
};
