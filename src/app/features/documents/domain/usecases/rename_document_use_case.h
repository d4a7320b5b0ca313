#pragma once

#include <memory>

#include "features/documents/domain/repositories/document_repository.h"

// Renames the document's file; the new record.
class RenameDocumentUseCase {
public:
    explicit RenameDocumentUseCase(std::shared_ptr<DocumentRepository> repository);

    QCoro::Task<DocumentEntity> call(DocumentEntity document, QString newName);

private:
    std::shared_ptr<DocumentRepository> m_repository;
};
