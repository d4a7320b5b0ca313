#pragma once

#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "core/documents/document_model.h"

// Finds the documents under a list of folders (see DocumentTreeWalker for the rules). Holds no
// state.
class DocumentScannerService {
public:
    virtual ~DocumentScannerService() = default;

    // Walks on a worker thread and resumes the caller on its thread with the documents, newest
    // first. Only a failure of the walk as a whole is thrown; single files and folders that
    // cannot be read are skipped.
    virtual QCoro::Task<QList<DocumentModel>> scanDirectories(QStringList folders);

    // The same walk on the calling thread (the command line's --list-documents).
    static QList<DocumentModel> scanDirectoriesBlocking(const QStringList& folders);
};
