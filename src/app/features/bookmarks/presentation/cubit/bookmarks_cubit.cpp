#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"

#include "core/utils/optional_analytics.h"
#include "features/documents/presentation/cubit/collection_list_updates.h"

BookmarksCubit::BookmarksCubit(std::shared_ptr<GetBookmarksUseCase> getBookmarks,
                               std::shared_ptr<RemoveAllBookmarksUseCase> removeAllBookmarks,
                               std::shared_ptr<boxstore::Box> settings,
                               std::shared_ptr<ToggleBookmarkUseCase> toggleBookmark)
    : Cubit(BookmarksState{}),
      m_getBookmarks(std::move(getBookmarks)),
      m_removeAllBookmarks(std::move(removeAllBookmarks)),
      m_toggleBookmark(std::move(toggleBookmark)),
      m_viewMode(std::move(settings)),
      m_analytics(analyticsIfRegistered()) {
    emit(state().copyWith({.viewMode = m_viewMode.read()}));
    m_viewModeWatch = m_viewMode.watch([this](ViewMode mode) {
        if (!isClosed() && mode != state().viewMode) {
            emit(state().copyWith({.viewMode = mode}));
        }
    });
}

void BookmarksCubit::loadBookmarks() {
    emit(state().copyWith({.isLoading = true, .viewMode = m_viewMode.read()}));
    try {
        QList<BookmarkEntity> bookmarks = m_getBookmarks->call();
        emit(state().copyWith({.bookmarks = std::move(bookmarks), .isLoading = false}));
    } catch (const std::exception& error) {
        emit(state().copyWith({.isLoading = false, .error = failureText(error)}));
    }
}

void BookmarksCubit::toggleBookmark(const BookmarkEntity& entity) {
    const bool wasBookmarked = state().isBookmarked(entity.document.id);
    try {
        m_toggleBookmark->call(entity);
    } catch (const std::exception& error) {
        emit(state().copyWith({.error = failureText(error)}));
        return;
    }
    loadBookmarks();
    if (m_analytics) {
        m_analytics->trackBookmarkToggle(documentTypeName(entity.document.type), !wasBookmarked);
    }
}

void BookmarksCubit::removeAllBookmarks() {
    const int count = static_cast<int>(state().bookmarks.size());
    try {
        m_removeAllBookmarks->call();
    } catch (const std::exception& error) {
        emit(state().copyWith({.error = failureText(error)}));
        return;
    }
    loadBookmarks();
    if (m_analytics) {
        m_analytics->trackBookmarksCleared(count);
    }
}

void BookmarksCubit::toggleViewMode() {
    const ViewMode next = toggledViewMode(state().viewMode);
    m_viewMode.write(next);
    if (m_analytics) {
        m_analytics->trackViewModeChanged(viewModeName(next), QStringLiteral("bookmarks"));
    }
    emit(state().copyWith({.viewMode = next}));
}

void BookmarksCubit::onDocumentDeleted(const QString& documentId) {
    emit(state().copyWith(
        {.bookmarks = CollectionListUpdates::withoutDocument(state().bookmarks, documentId)}));
}

void BookmarksCubit::onDocumentRenamed(const DocumentEntity& old, const DocumentEntity& renamed) {
    emit(state().copyWith({.bookmarks = CollectionListUpdates::withRenamedDocument(
                               state().bookmarks, old, renamed)}));
}

void BookmarksCubit::close() {
    m_viewModeWatch.cancel();
    Cubit::close();
}
