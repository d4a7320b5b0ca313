#pragma once

#include <optional>

#include "boxstore/value.h"
#include "core/documents/document_model.h"

// The seven document fields that begin every recent, bookmark and pinned record: "id", "name",
// "path", "type", "extension", "size", "modifiedDate".
class DocumentRecordCodec {
public:
    // Appends the seven fields to `record`, in that order.
    static void write(const DocumentEntity& document, boxstore::Map& record);
    // The document of a record, `isPinned` false. None when "id", "name", "path" or "extension"
    // is not a text, "size" not an integer, or "modifiedDate" not an integer in range. A "type"
    // that is missing or not one of the stored type names reads as `unknown`.
    static std::optional<DocumentModel> read(const boxstore::Value& record);
};
