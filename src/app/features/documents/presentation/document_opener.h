#pragma once

#include <QString>

#include "core/documents/document_entity.h"
#include "core/reader/reader_target.h"

// Opening a document from any list: the usage event, the recent list, then the reader.
class DocumentOpener {
public:
    // `source` names the list for the usage event: "all_documents", "recent", "bookmarks",
    // "pinned".
    static void open(const DocumentEntity& document, const QString& source);
    // The same, with a search the reader runs as soon as the document is open.
    static void open(const DocumentEntity& document, const QString& source,
                     const ReaderSearchRequest& search);
};
