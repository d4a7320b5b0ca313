#pragma once

#include "core/documents/marked_document_collection.h"
#include "features/bookmarks/data/datasources/bookmark_local_data_source.h"

struct BookmarkCollectionTraits {
    using Source = BookmarkLocalDataSource;
    static constexpr const char* kName = "bookmarks";
    static bool isMarked(Source& source, const QString& key) { return source.isBookmarked(key); }
    static auto records(Source& source) { return source.storedBookmarks(); }
    static QDateTime markedAt(const BookmarkModel& record) { return record.bookmarkedAt; }
    static void remove(Source& source, const QString& key) { source.removeBookmark(key); }
    static void add(Source& source, const DocumentEntity& document, const QDateTime& at) {
        source.addBookmark(BookmarkModel(document, at));
    }
};

// The bookmarks' part in a rename or delete: a renamed document stays bookmarked from the same
// time.
using BookmarkDocumentCollection = MarkedDocumentCollection<BookmarkCollectionTraits>;
