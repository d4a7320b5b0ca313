#pragma once

#include "core/documents/document_entity.h"

// The data-layer form of a document record: the same fields as the entity.
struct DocumentModel : DocumentEntity {
    DocumentModel() = default;
    DocumentModel(const DocumentEntity& entity) : DocumentEntity(entity) {}  // NOLINT(implicit)

    // A record for a file on disk: id and path are `path`; extension and type come from `name`.
    static DocumentModel fromFile(const QString& path, const QString& name, qint64 size,
                                  const QDateTime& modified);
    // Lower-case text after the last dot of `name`, empty when there is no dot.
    static QString extensionOf(const QString& name);
};
