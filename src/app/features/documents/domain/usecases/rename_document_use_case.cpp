#include "features/documents/domain/usecases/rename_document_use_case.h"

RenameDocumentUseCase::RenameDocumentUseCase(std::shared_ptr<DocumentRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<DocumentEntity> RenameDocumentUseCase::call(DocumentEntity document, QString newName) {
    return m_repository->renameDocument(std::move(document), std::move(newName));
}
