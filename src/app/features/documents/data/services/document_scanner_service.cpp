#include "features/documents/data/services/document_scanner_service.h"

#include "core/utils/worker_task.h"
#include "features/documents/data/services/document_tree_walker.h"

QCoro::Task<QList<DocumentModel>> DocumentScannerService::scanDirectories(QStringList folders) {
    // Not a coroutine itself: g++ 12 destroys a temporary lambda inside a co_await expression
    // twice.
    return runOnWorker(
        [folders = std::move(folders)] { return DocumentTreeWalker::scan(folders); });
}

QList<DocumentModel> DocumentScannerService::scanDirectoriesBlocking(const QStringList& folders) {
    return DocumentTreeWalker::scan(folders);
}
