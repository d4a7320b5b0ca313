#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "core/documents/document_entity.h"
#include "core/documents/sort_type.h"

// Sorting, filtering and searching of document lists. Pure functions; any thread.
class DocumentListUtils {
public:
    // A new list in the given order, one comparison per order and no second key (documents
    // that compare equal keep their order in `documents`). Names compare lower-cased, by UTF-16
    // code units: "Z.pdf" equals "z.pdf" and "é" sorts after "z".
    static QList<DocumentEntity> sortDocuments(const QList<DocumentEntity>& documents,
                                               SortType sortType);
    // No type: `documents` itself. Otherwise the documents of that type, in input order.
    static QList<DocumentEntity> filterByType(const QList<DocumentEntity>& documents,
                                              std::optional<DocumentType> type);
    // A query that is empty once trimmed: `documents` itself. Otherwise, in input order, the
    // documents whose lower-cased name contains the whole lower-cased query, spaces included.
    static QList<DocumentEntity> searchDocuments(const QList<DocumentEntity>& documents,
                                                 const QString& query);
    // What a document list shows: sorted, then filtered, then searched (one pass: the documents
    // that pass the filter and the search, sorted).
    static QList<DocumentEntity> compose(const QList<DocumentEntity>& documents, SortType sortType,
                                         std::optional<DocumentType> type, const QString& query);
};
