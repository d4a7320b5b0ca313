#include "features/bookmarks/data/datasources/bookmark_local_data_source_impl.h"

namespace {

const StoredRecordList<BookmarkModel>::Rules kRules{
    .id = [](const BookmarkModel& m) { return m.document.id; },
    .path = [](const BookmarkModel& m) { return m.document.path; },
    .time = [](const BookmarkModel& m) { return m.bookmarkedAt; },
};

}  // namespace

BookmarkLocalDataSourceImpl::BookmarkLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box,
                                                         FileExistsTest exists)
    : m_records(std::move(box), kRules, std::move(exists)) {}

QCoro::Task<QList<BookmarkModel>> BookmarkLocalDataSourceImpl::getBookmarks() {
    return m_records.existingNewestFirst();
}

QList<BookmarkModel> BookmarkLocalDataSourceImpl::storedBookmarks() const {
    return m_records.newestFirst();
}

bool BookmarkLocalDataSourceImpl::isBookmarked(const QString& key) const {
    return m_records.contains(key);
}

void BookmarkLocalDataSourceImpl::addBookmark(const BookmarkModel& model) {
    m_records.put(model);
}

void BookmarkLocalDataSourceImpl::removeBookmark(const QString& key) {
    m_records.remove(key);
}

void BookmarkLocalDataSourceImpl::clearBookmarks() {
    m_records.clear();
}
