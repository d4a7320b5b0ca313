#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "core/documents/document_entity.h"
#include "core/documents/ordered_documents.h"
#include "core/documents/sort_type.h"

// Sorting, filtering and searching of document lists. Each result shows documents of the
// input's own list, so no record is copied. Pure functions; any thread.
class DocumentListUtils {
public:
    // A new list in the given order, one comparison per order and no second key (documents
    // that compare equal keep their order in `documents`). Names compare lower-cased, by UTF-16
    // code units: "Z.pdf" equals "z.pdf" and "é" sorts after "z".
    static OrderedDocuments sortDocuments(const OrderedDocuments& documents, SortType sortType);
    // No type: `documents` itself. Otherwise the documents of that type, in input order.
    static OrderedDocuments filterByType(const OrderedDocuments& documents,
                                         std::optional<DocumentType> type);
    // A query that is empty once trimmed: `documents` itself. Otherwise, in input order, the
    // documents whose lower-cased name contains the whole lower-cased query, spaces included.
    static OrderedDocuments searchDocuments(const OrderedDocuments& documents,
                                            const QString& query);
    // What a document list shows: sorted, then filtered, then searched (one pass: the documents
    // that pass the filter and the search, sorted).
    static OrderedDocuments compose(const OrderedDocuments& documents, SortType sortType,
                                    std::optional<DocumentType> type, const QString& query);
};
