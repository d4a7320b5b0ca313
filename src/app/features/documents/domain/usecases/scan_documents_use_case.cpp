#include "features/documents/domain/usecases/scan_documents_use_case.h"

ScanDocumentsUseCase::ScanDocumentsUseCase(std::shared_ptr<DocumentRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<QList<DocumentEntity>> ScanDocumentsUseCase::call() {
    return m_repository->scanDocuments();
}
