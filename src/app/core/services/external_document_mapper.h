#pragma once

#include <QDateTime>

#include <optional>

#include "engine/encodable_value.h"
#include "core/documents/document_entity.h"

// Turns a document map handed over by the host ("local" file or "url" link) into the document the
// readers open. Pure: no file or network access. A map whose fields are missing, empty or of the
// wrong kind yields none.
class ExternalDocumentMapper {
public:
    // `now` becomes the document's modification time.
    static std::optional<DocumentEntity> processDocumentData(const engine::EncodableMap& map,
                                                             const QDateTime& now);

private:
    static std::optional<DocumentEntity> fromLocal(const engine::EncodableMap& map,
                                                   const QDateTime& now);
    static std::optional<DocumentEntity> fromUrl(const engine::EncodableMap& map,
                                                 const QDateTime& now);
};
