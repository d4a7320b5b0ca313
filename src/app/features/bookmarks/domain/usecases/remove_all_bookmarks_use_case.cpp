#include "features/bookmarks/domain/usecases/remove_all_bookmarks_use_case.h"

RemoveAllBookmarksUseCase::RemoveAllBookmarksUseCase(std::shared_ptr<BookmarkRepository> repository)
    : m_repository(std::move(repository)) {}

void RemoveAllBookmarksUseCase::call() {
    m_repository->removeAllBookmarks();
}
