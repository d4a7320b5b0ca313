#pragma once

#include <optional>

#include "boxstore/value.h"
#include "features/notes/domain/entities/note_category_entity.h"

// Stored form of a note category: "id", "name" (texts) and "createdAt" (ISO 8601 local time
// without zone). All three are required when reading.
struct NoteCategoryModel : NoteCategoryEntity {
    NoteCategoryModel() = default;
    NoteCategoryModel(const NoteCategoryEntity& entity)  // NOLINT(implicit)
        : NoteCategoryEntity(entity) {}
    NoteCategoryModel(const QString& id, const QString& name, const QDateTime& createdAt)
        : NoteCategoryEntity{id, name, createdAt} {}

    static NoteCategoryModel fromEntity(const NoteCategoryEntity& entity) {
        return NoteCategoryModel(entity);
    }

    // Throws std::invalid_argument when `createdAt` is invalid.
    boxstore::Value toJson() const;
    // None when a key is missing or null, holds another kind, or "createdAt" does not parse.
    static std::optional<NoteCategoryModel> fromJson(const boxstore::Value& json);
};
