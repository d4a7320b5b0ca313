#include "features/bookmarks/presentation/cubit/bookmarks_state.h"

#include <algorithm>

BookmarksState BookmarksState::copyWith(Changes changes) const {
    BookmarksState next;
    next.bookmarks = changes.bookmarks ? std::move(*changes.bookmarks) : bookmarks;
    next.isLoading = changes.isLoading.value_or(isLoading);
    next.viewMode = changes.viewMode.value_or(viewMode);
    next.error = std::move(changes.error);
    return next;
}

bool BookmarksState::isBookmarked(const QString& documentId) const {
    return std::any_of(bookmarks.begin(), bookmarks.end(), [&](const BookmarkEntity& entry) {
        return entry.document.id == documentId;
    });
}

QSet<QString> BookmarksState::bookmarkedIds() const {
    QSet<QString> ids;
    for (const BookmarkEntity& entry : bookmarks) {
        ids.insert(entry.document.id);
    }
    return ids;
}
