#pragma once

#include <optional>

#include "boxstore/value.h"
#include "features/bookmarks/domain/entities/bookmark_entity.h"

// Stored form of a bookmark: the document's seven fields, then "bookmarkedAt" in milliseconds
// since the epoch.
struct BookmarkModel : BookmarkEntity {
    BookmarkModel() = default;
    BookmarkModel(const DocumentEntity& document, const QDateTime& bookmarkedAt)
        : BookmarkEntity{document, bookmarkedAt} {}

    static BookmarkModel fromEntity(const BookmarkEntity& entity) {
        return BookmarkModel(entity.document, entity.bookmarkedAt);
    }

    // Throws std::invalid_argument when a date-time is invalid.
    boxstore::Value toJson() const;
    // None for anything that is not a complete record. The document's `isPinned` is false.
    static std::optional<BookmarkModel> fromJson(const boxstore::Value& json);
};
