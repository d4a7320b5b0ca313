#pragma once

#include <QString>

#include "core/documents/document_entity.h"

// Opening a document from any list: the usage event, the recent list, then the reader.
class DocumentOpener {
public:
    // `source` names the list for the usage event: "all_documents", "recent", "bookmarks",
    // "pinned".
    static void open(const DocumentEntity& document, const QString& source);
};
