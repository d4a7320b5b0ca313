#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/documents/document_entity.h"

// Documents on disk and the operations that change their files. Failures are thrown as
// DocumentException with the codes the dialogs understand. UI thread; the scan and the copy
// run their file work on a worker. Parameters are taken by value: the tasks outlive the call.
class DocumentRepository {
public:
    virtual ~DocumentRepository() = default;

    // Every document of the search folders, newest first. Failure: "Failed to scan documents: "
    // followed by the reason.
    virtual QCoro::Task<QList<DocumentEntity>> scanDocuments() = 0;
    // Renames the file and moves its recent, bookmark and pinned records to the new path,
    // keeping their times. Returns the new record (the same record when the name is unchanged).
    virtual QCoro::Task<DocumentEntity> renameDocument(DocumentEntity document,
                                                       QString newName) = 0;
    // Deletes the file if it is still there, then its recent, bookmark and pinned records.
    virtual QCoro::Task<void> deleteDocument(DocumentEntity document) = 0;
    // Copies the file under a new name in its folder; no collection changes.
    virtual QCoro::Task<DocumentEntity> saveAsCopy(DocumentEntity document, QString newName) = 0;
};
