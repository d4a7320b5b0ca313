#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "features/bookmarks/data/models/bookmark_model.h"

// The bookmarks kept in the `bookmarks` box, keyed by document id. UI thread; only the file
// tests of getBookmarks run elsewhere. Write failures throw boxstore::BoxStoreError.
class BookmarkLocalDataSource {
public:
    virtual ~BookmarkLocalDataSource() = default;

    // Readable records whose path names an existing file, newest `bookmarkedAt` first. Records
    // whose file is missing (web links included) are deleted from the box; unreadable records
    // are skipped and left. The files are looked for on a worker thread.
    virtual QCoro::Task<QList<BookmarkModel>> getBookmarks() = 0;
    // Every readable record, newest first, without looking at the files.
    virtual QList<BookmarkModel> storedBookmarks() const = 0;
    virtual bool isBookmarked(const QString& key) const = 0;
    virtual void addBookmark(const BookmarkModel& model) = 0;
    virtual void removeBookmark(const QString& key) = 0;
    virtual void clearBookmarks() = 0;
};
