#include "features/bookmarks/data/models/bookmark_model.h"

#include "core/storage/record_fields.h"
#include "core/documents/document_record_codec.h"

namespace {
constexpr const char* kBookmarkedAt = "bookmarkedAt";
}

boxstore::Value BookmarkModel::toJson() const {
    boxstore::Map record;
    DocumentRecordCodec::write(document, record);
    RecordFields::putMilliseconds(record, kBookmarkedAt, bookmarkedAt);
    return record;
}

std::optional<BookmarkModel> BookmarkModel::fromJson(const boxstore::Value& json) {
    const std::optional<DocumentModel> document = DocumentRecordCodec::read(json);
    const std::optional<QDateTime> bookmarkedAt = RecordFields::milliseconds(json, kBookmarkedAt);
    if (!document || !bookmarkedAt) {
        return std::nullopt;
    }
    return BookmarkModel(*document, *bookmarkedAt);
}
