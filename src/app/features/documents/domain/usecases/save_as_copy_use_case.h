#pragma once

#include <memory>

#include "features/documents/domain/repositories/document_repository.h"

// Copies the document's file under a new name; the copy's record.
class SaveAsCopyUseCase {
public:
    explicit SaveAsCopyUseCase(std::shared_ptr<DocumentRepository> repository);

    QCoro::Task<DocumentEntity> call(DocumentEntity document, QString newName);

private:
    std::shared_ptr<DocumentRepository> m_repository;
};
