#pragma once

#include <QList>

#include <qcoro/qcorotask.h>

#include "features/bookmarks/domain/entities/bookmark_entity.h"

// The documents the user bookmarked. UI thread. Store failures are thrown.
class BookmarkRepository {
public:
    virtual ~BookmarkRepository() = default;

    // Bookmarks whose file exists, newest first; the records of the others are deleted. The
    // files are looked for on a worker thread.
    virtual QCoro::Task<QList<BookmarkEntity>> getBookmarks() = 0;
    // Removes the bookmark of the entity's document if there is one, else stores the entity.
    virtual void toggleBookmark(const BookmarkEntity& entity) = 0;
    virtual void removeAllBookmarks() = 0;
};
