#include "features/bookmarks/data/bookmark_document_collection.h"

#include <QDateTime>

#include <algorithm>
#include <optional>

BookmarkDocumentCollection::BookmarkDocumentCollection(
    std::shared_ptr<BookmarkLocalDataSource> bookmarks)
    : m_bookmarks(std::move(bookmarks)) {}

QString BookmarkDocumentCollection::name() const {
    return QStringLiteral("bookmarks");
}

DocumentCollection::RenameStep BookmarkDocumentCollection::prepareRename(const OldKeys& old) {
    const QStringList keys = old.distinct();
    if (std::none_of(keys.begin(), keys.end(),
                     [&](const QString& key) { return m_bookmarks->isBookmarked(key); })) {
        return {};
    }
    std::optional<QDateTime> bookmarkedAt;
    for (const BookmarkModel& record : m_bookmarks->storedBookmarks()) {
        if (old.matches(record.document)) {
            bookmarkedAt = record.bookmarkedAt;
            break;
        }
    }
    return [bookmarks = m_bookmarks, keys, bookmarkedAt](const DocumentEntity& renamed) {
        const QDateTime at = bookmarkedAt.value_or(QDateTime::currentDateTime());
        for (const QString& key : keys) {
            bookmarks->removeBookmark(key);
        }
        bookmarks->addBookmark(BookmarkModel(renamed, at));
    };
}

void BookmarkDocumentCollection::forget(const QStringList& keys) {
    for (const QString& key : keys) {
        m_bookmarks->removeBookmark(key);
    }
}
