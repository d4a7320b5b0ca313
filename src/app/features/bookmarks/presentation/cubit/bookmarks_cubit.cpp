#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"


BookmarksCubit::BookmarksCubit(std::shared_ptr<GetBookmarksUseCase> getBookmarks,
                               std::shared_ptr<RemoveAllBookmarksUseCase> removeAllBookmarks,
                               std::shared_ptr<boxstore::Box> settings,
                               std::shared_ptr<ToggleBookmarkUseCase> toggleBookmark)
    : StoredListCubit(DocumentsViewModeSetting(std::move(settings)), QStringLiteral("bookmarks")),
      m_getBookmarks(std::move(getBookmarks)),
      m_removeAllBookmarks(std::move(removeAllBookmarks)),
      m_toggleBookmark(std::move(toggleBookmark)) {}

QCoro::Task<void> BookmarksCubit::loadBookmarks() {
    return load([useCase = m_getBookmarks] { return useCase->call(); });
}

QCoro::Task<void> BookmarksCubit::toggleBookmark(BookmarkEntity entity) {
    const bool wasBookmarked = state().isBookmarked(entity.document.id);
    try {
        m_toggleBookmark->call(entity);
    } catch (const std::exception& error) {
        showError(error);
        co_return;
    }
    const auto analytics = this->analytics();
    co_await loadBookmarks();
    if (analytics) {
        analytics->trackBookmarkToggle(documentTypeName(entity.document.type), !wasBookmarked);
    }
}

QCoro::Task<void> BookmarksCubit::removeAllBookmarks() {
    const int count = static_cast<int>(entries().size());
    try {
        m_removeAllBookmarks->call();
    } catch (const std::exception& error) {
        showError(error);
        co_return;
    }
    const auto analytics = this->analytics();
    co_await loadBookmarks();
    if (analytics) {
        analytics->trackBookmarksCleared(count);
    }
}


