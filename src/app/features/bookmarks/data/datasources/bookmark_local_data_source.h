#pragma once

#include <QList>
#include <QString>

#include "features/bookmarks/data/models/bookmark_model.h"

// The bookmarks kept in the `bookmarks` box, keyed by document id. Synchronous; call from the
// UI thread. Write failures throw boxstore::BoxStoreError.
class BookmarkLocalDataSource {
public:
    virtual ~BookmarkLocalDataSource() = default;

    // Readable records whose path names an existing file, newest `bookmarkedAt` first. Records
    // whose file is missing (web links included) are deleted from the box; unreadable records
    // are skipped and left.
    virtual QList<BookmarkModel> getBookmarks() = 0;
    virtual bool isBookmarked(const QString& key) const = 0;
    virtual void addBookmark(const BookmarkModel& model) = 0;
    virtual void removeBookmark(const QString& key) = 0;
    virtual void clearBookmarks() = 0;
};
