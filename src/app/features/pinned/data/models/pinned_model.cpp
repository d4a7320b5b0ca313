#include "features/pinned/data/models/pinned_model.h"

#include "core/storage/record_fields.h"
#include "core/documents/document_record_codec.h"

namespace {
constexpr const char* kIsPinned = "isPinned";
constexpr const char* kPinnedAt = "pinnedAt";
}  // namespace

boxstore::Value PinnedModel::toJson() const {
    boxstore::Map record;
    DocumentRecordCodec::write(document, record);
    RecordFields::putBoolean(record, kIsPinned, true);
    RecordFields::putMilliseconds(record, kPinnedAt, pinnedAt);
    return record;
}

std::optional<PinnedModel> PinnedModel::fromJson(const boxstore::Value& json) {
    std::optional<DocumentModel> document = DocumentRecordCodec::read(json);
    const std::optional<QDateTime> pinnedAt = RecordFields::milliseconds(json, kPinnedAt);
    if (!document || !pinnedAt) {
        return std::nullopt;
    }
    const std::optional<bool> isPinned = RecordFields::boolean(json, kIsPinned);
    if (!isPinned && RecordFields::has(json, kIsPinned)) {
        return std::nullopt;
    }
    document->isPinned = isPinned.value_or(true);
    return PinnedModel(*document, *pinnedAt);
}
