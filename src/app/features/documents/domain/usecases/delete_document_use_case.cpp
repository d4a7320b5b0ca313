#include "features/documents/domain/usecases/delete_document_use_case.h"

DeleteDocumentUseCase::DeleteDocumentUseCase(std::shared_ptr<DocumentRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<void> DeleteDocumentUseCase::call(DocumentEntity document) {
    return m_repository->deleteDocument(std::move(document));
}
