#pragma once

#include <memory>

#include "boxstore/box.h"
#include "core/storage/stored_record_list.h"
#include "features/bookmarks/data/datasources/bookmark_local_data_source.h"

class BookmarkLocalDataSourceImpl : public BookmarkLocalDataSource {
public:
    // `box` is the open `bookmarks` box (registry instance "bookmark_box"); `exists` looks for a
    // bookmark's file, on a worker thread.
    explicit BookmarkLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box,
                                         FileExistsTest exists = &FilePathCodec::exists);

    QCoro::Task<QList<BookmarkModel>> getBookmarks() override;
    QList<BookmarkModel> storedBookmarks() const override;
    bool isBookmarked(const QString& key) const override;
    void addBookmark(const BookmarkModel& model) override;
    void removeBookmark(const QString& key) override;
    void clearBookmarks() override;

private:
    StoredRecordList<BookmarkModel> m_records;
};
