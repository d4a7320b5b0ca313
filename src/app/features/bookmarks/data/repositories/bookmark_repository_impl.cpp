#include "features/bookmarks/data/repositories/bookmark_repository_impl.h"

BookmarkRepositoryImpl::BookmarkRepositoryImpl(std::shared_ptr<BookmarkLocalDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

QCoro::Task<QList<BookmarkEntity>> BookmarkRepositoryImpl::getBookmarks() {
    // Holds the data source across the wait: this repository may go meanwhile.
    const auto dataSource = m_dataSource;
    const QList<BookmarkModel> models = co_await dataSource->getBookmarks();
    co_return QList<BookmarkEntity>(models.begin(), models.end());
}

void BookmarkRepositoryImpl::toggleBookmark(const BookmarkEntity& entity) {
    if (m_dataSource->isBookmarked(entity.document.id)) {
        m_dataSource->removeBookmark(entity.document.id);
    } else {
        m_dataSource->addBookmark(BookmarkModel::fromEntity(entity));
    }
}

void BookmarkRepositoryImpl::removeAllBookmarks() {
    m_dataSource->clearBookmarks();
}
