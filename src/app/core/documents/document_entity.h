#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include "core/documents/document_type.h"

// One document, wherever it is listed or opened. `id` is the absolute path for files on disk;
// `path` is the file's path or the web link of a document read from the web.
struct DocumentEntity {
    QString id;
    QString name;
    QString path;
    DocumentType type = DocumentType::unknown;
    QString extension;  // lower case, no dot; empty when the name has none
    qint64 size = 0;
    QDateTime modified;  // local time
    bool isPinned = false;

    friend bool operator==(const DocumentEntity&, const DocumentEntity&) = default;
};

size_t qHash(const DocumentEntity& document, size_t seed = 0) noexcept;
