#include "features/recent/data/models/recent_document_model.h"

#include "core/storage/record_fields.h"
#include "core/documents/document_record_codec.h"

namespace {
constexpr const char* kLastOpenedAt = "lastOpenedAt";
}

boxstore::Value RecentDocumentModel::toJson() const {
    boxstore::Map record;
    DocumentRecordCodec::write(document, record);
    RecordFields::putMilliseconds(record, kLastOpenedAt, lastOpenedAt);
    return record;
}

std::optional<RecentDocumentModel> RecentDocumentModel::fromJson(const boxstore::Value& json) {
    const std::optional<DocumentModel> document = DocumentRecordCodec::read(json);
    const std::optional<QDateTime> lastOpenedAt = RecordFields::milliseconds(json, kLastOpenedAt);
    if (!document || !lastOpenedAt) {
        return std::nullopt;
    }
    return RecentDocumentModel(*document, *lastOpenedAt);
}
