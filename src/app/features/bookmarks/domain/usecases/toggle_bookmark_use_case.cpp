#include "features/bookmarks/domain/usecases/toggle_bookmark_use_case.h"

ToggleBookmarkUseCase::ToggleBookmarkUseCase(std::shared_ptr<BookmarkRepository> repository)
    : m_repository(std::move(repository)) {}

void ToggleBookmarkUseCase::call(const BookmarkEntity& entity) {
    m_repository->toggleBookmark(entity);
}
