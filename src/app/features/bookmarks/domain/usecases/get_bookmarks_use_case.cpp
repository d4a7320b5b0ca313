#include "features/bookmarks/domain/usecases/get_bookmarks_use_case.h"

GetBookmarksUseCase::GetBookmarksUseCase(std::shared_ptr<BookmarkRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<QList<BookmarkEntity>> GetBookmarksUseCase::call() {
    return m_repository->getBookmarks();
}
