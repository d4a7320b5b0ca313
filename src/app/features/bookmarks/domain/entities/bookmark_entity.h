#pragma once

#include <QDateTime>

#include "core/documents/document_entity.h"

// A bookmarked document and when the bookmark was set (local time).
struct BookmarkEntity {
    DocumentEntity document;
    QDateTime bookmarkedAt;

    friend bool operator==(const BookmarkEntity&, const BookmarkEntity&) = default;
};
