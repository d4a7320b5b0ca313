#pragma once

#include <optional>

#include "boxstore/value.h"
#include "features/pinned/domain/entities/pinned_entity.h"

// Stored form of a pinned document: the document's seven fields, "isPinned" (always written
// true), then "pinnedAt" in milliseconds since the epoch.
struct PinnedModel : PinnedEntity {
    PinnedModel() = default;
    PinnedModel(const DocumentEntity& document, const QDateTime& pinnedAt)
        : PinnedEntity{document, pinnedAt} {}

    static PinnedModel fromEntity(const PinnedEntity& entity) {
        return PinnedModel(entity.document, entity.pinnedAt);
    }

    // Throws std::invalid_argument when a date-time is invalid.
    boxstore::Value toJson() const;
    // None for anything that is not a complete record. The document's `isPinned` is the stored
    // "isPinned", true when it is missing or null; a non-boolean makes the record undecodable.
    static std::optional<PinnedModel> fromJson(const boxstore::Value& json);
};
