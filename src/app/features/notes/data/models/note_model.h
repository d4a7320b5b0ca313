#pragma once

#include <optional>

#include "boxstore/value.h"
#include "core/documents/note_entity.h"

// Stored form of a note: "id", "categoryId", "categoryName", "content", "documentId",
// "documentName", "documentPath" (texts), "pageNumber" (integer), "createdAt" (ISO 8601 local
// time without zone). All nine are required when reading.
struct NoteModel : NoteEntity {
    NoteModel() = default;
    NoteModel(const NoteEntity& entity) : NoteEntity(entity) {}  // NOLINT(implicit)

    static NoteModel fromEntity(const NoteEntity& entity) { return NoteModel(entity); }

    // Throws std::invalid_argument when `createdAt` is invalid.
    boxstore::Value toJson() const;
    // None when a key is missing or null, holds another kind, "pageNumber" is outside the int
    // range or "createdAt" does not parse.
    static std::optional<NoteModel> fromJson(const boxstore::Value& json);
};
