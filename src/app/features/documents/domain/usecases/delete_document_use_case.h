#pragma once

#include <memory>

#include "features/documents/domain/repositories/document_repository.h"

// Deletes the document's file and its collection records.
class DeleteDocumentUseCase {
public:
    explicit DeleteDocumentUseCase(std::shared_ptr<DocumentRepository> repository);

    QCoro::Task<void> call(DocumentEntity document);

private:
    std::shared_ptr<DocumentRepository> m_repository;
};
