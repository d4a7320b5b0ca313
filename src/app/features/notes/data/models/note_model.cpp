#include "features/notes/data/models/note_model.h"

#include "core/storage/record_fields.h"

namespace {
constexpr const char* kId = "id";
constexpr const char* kCategoryId = "categoryId";
constexpr const char* kCategoryName = "categoryName";
constexpr const char* kContent = "content";
constexpr const char* kDocumentId = "documentId";
constexpr const char* kDocumentName = "documentName";
constexpr const char* kDocumentPath = "documentPath";
constexpr const char* kPageNumber = "pageNumber";
constexpr const char* kCreatedAt = "createdAt";
}  // namespace

boxstore::Value NoteModel::toJson() const {
    boxstore::Map record;
    RecordFields::putText(record, kId, id);
    RecordFields::putText(record, kCategoryId, categoryId);
    RecordFields::putText(record, kCategoryName, categoryName);
    RecordFields::putText(record, kContent, content);
    RecordFields::putText(record, kDocumentId, documentId);
    RecordFields::putText(record, kDocumentName, documentName);
    RecordFields::putText(record, kDocumentPath, documentPath);
    RecordFields::putInteger(record, kPageNumber, pageNumber);
    RecordFields::putIsoDateTime(record, kCreatedAt, createdAt);
    return record;
}

std::optional<NoteModel> NoteModel::fromJson(const boxstore::Value& json) {
    const auto id = RecordFields::text(json, kId);
    const auto categoryId = RecordFields::text(json, kCategoryId);
    const auto categoryName = RecordFields::text(json, kCategoryName);
    const auto content = RecordFields::text(json, kContent);
    const auto documentId = RecordFields::text(json, kDocumentId);
    const auto documentName = RecordFields::text(json, kDocumentName);
    const auto documentPath = RecordFields::text(json, kDocumentPath);
    const auto pageNumber = RecordFields::integer32(json, kPageNumber);
    const auto createdAt = RecordFields::isoDateTime(json, kCreatedAt);
    if (!id || !categoryId || !categoryName || !content || !documentId || !documentName ||
        !documentPath || !pageNumber || !createdAt) {
        return std::nullopt;
    }
    NoteModel note;
    note.id = *id;
    note.categoryId = *categoryId;
    note.categoryName = *categoryName;
    note.content = *content;
    note.documentId = *documentId;
    note.documentName = *documentName;
    note.documentPath = *documentPath;
    note.pageNumber = *pageNumber;
    note.createdAt = *createdAt;
    return note;
}
