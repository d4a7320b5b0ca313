#include "features/bookmarks/data/repositories/bookmark_repository_impl.h"

BookmarkRepositoryImpl::BookmarkRepositoryImpl(std::shared_ptr<BookmarkLocalDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

QList<BookmarkEntity> BookmarkRepositoryImpl::getBookmarks() {
    const QList<BookmarkModel> models = m_dataSource->getBookmarks();
    return QList<BookmarkEntity>(models.begin(), models.end());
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
