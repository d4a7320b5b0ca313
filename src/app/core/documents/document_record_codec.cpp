#include "core/documents/document_record_codec.h"

#include "core/storage/record_fields.h"

namespace {
constexpr const char* kId = "id";
constexpr const char* kName = "name";
constexpr const char* kPath = "path";
constexpr const char* kType = "type";
constexpr const char* kExtension = "extension";
constexpr const char* kSize = "size";
constexpr const char* kModifiedDate = "modifiedDate";
}  // namespace

void DocumentRecordCodec::write(const DocumentEntity& document, boxstore::Map& record) {
    RecordFields::putText(record, kId, document.id);
    RecordFields::putText(record, kName, document.name);
    RecordFields::putText(record, kPath, document.path);
    RecordFields::putText(record, kType, documentTypeStoredName(document.type));
    RecordFields::putText(record, kExtension, document.extension);
    RecordFields::putInteger(record, kSize, document.size);
    RecordFields::putMilliseconds(record, kModifiedDate, document.modified);
}

std::optional<DocumentModel> DocumentRecordCodec::read(const boxstore::Value& record) {
    const auto id = RecordFields::text(record, kId);
    const auto name = RecordFields::text(record, kName);
    const auto path = RecordFields::text(record, kPath);
    const auto extension = RecordFields::text(record, kExtension);
    const auto size = RecordFields::integer(record, kSize);
    const auto modified = RecordFields::milliseconds(record, kModifiedDate);
    if (!id || !name || !path || !extension || !size || !modified) {
        return std::nullopt;
    }
    DocumentModel document;
    document.id = *id;
    document.name = *name;
    document.path = *path;
    // A type of any other kind compares unequal to every stored name, like an unknown text.
    document.type =
        documentTypeFromStoredName(RecordFields::text(record, kType).value_or(QString()));
    document.extension = *extension;
    document.size = *size;
    document.modified = *modified;
    document.isPinned = false;
    return document;
}
