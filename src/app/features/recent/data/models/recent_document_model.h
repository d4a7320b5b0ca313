#pragma once

#include <optional>

#include "boxstore/value.h"
#include "features/recent/domain/entities/recent_document_entity.h"

// Stored form of a recent entry: the document's seven fields, then "lastOpenedAt" in
// milliseconds since the epoch.
struct RecentDocumentModel : RecentDocumentEntity {
    RecentDocumentModel() = default;
    RecentDocumentModel(const DocumentEntity& document, const QDateTime& lastOpenedAt)
        : RecentDocumentEntity{document, lastOpenedAt} {}

    static RecentDocumentModel fromEntity(const RecentDocumentEntity& entity) {
        return RecentDocumentModel(entity.document, entity.lastOpenedAt);
    }

    // Throws std::invalid_argument when a date-time is invalid.
    boxstore::Value toJson() const;
    // None for anything that is not a complete record. The document's `isPinned` is false.
    static std::optional<RecentDocumentModel> fromJson(const boxstore::Value& json);
};
