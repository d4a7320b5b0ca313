#pragma once

#include <QList>

#include <qcoro/qcorotask.h>

#include "core/documents/document_model.h"

// Where the documents on disk come from.
class DocumentLocalDataSource {
public:
    virtual ~DocumentLocalDataSource() = default;

    // The documents of the search folders, newest first.
    virtual QCoro::Task<QList<DocumentModel>> scanDocuments() = 0;
};
