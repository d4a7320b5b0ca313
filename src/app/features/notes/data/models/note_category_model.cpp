#include "features/notes/data/models/note_category_model.h"

#include "core/storage/record_fields.h"

namespace {
constexpr const char* kId = "id";
constexpr const char* kName = "name";
constexpr const char* kCreatedAt = "createdAt";
}  // namespace

boxstore::Value NoteCategoryModel::toJson() const {
    boxstore::Map record;
    RecordFields::putText(record, kId, id);
    RecordFields::putText(record, kName, name);
    RecordFields::putIsoDateTime(record, kCreatedAt, createdAt);
    return record;
}

std::optional<NoteCategoryModel> NoteCategoryModel::fromJson(const boxstore::Value& json) {
    const auto id = RecordFields::text(json, kId);
    const auto name = RecordFields::text(json, kName);
    const auto createdAt = RecordFields::isoDateTime(json, kCreatedAt);
    if (!id || !name || !createdAt) {
        return std::nullopt;
    }
    return NoteCategoryModel(*id, *name, *createdAt);
}
