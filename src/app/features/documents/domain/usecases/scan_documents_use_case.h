#pragma once

#include <memory>

#include "features/documents/domain/repositories/document_repository.h"

// Every document of the search folders, newest first.
class ScanDocumentsUseCase {
public:
    explicit ScanDocumentsUseCase(std::shared_ptr<DocumentRepository> repository);

    QCoro::Task<QList<DocumentEntity>> call();

private:
    std::shared_ptr<DocumentRepository> m_repository;
};
