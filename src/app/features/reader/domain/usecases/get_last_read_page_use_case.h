#pragma once

#include <memory>

#include "features/reader/domain/repositories/reader_repository.h"

class GetLastReadPageUseCase {
public:
    explicit GetLastReadPageUseCase(std::shared_ptr<ReaderRepository> repository)
        : m_repository(std::move(repository)) {}
    int call(const QString& documentId) const { return m_repository->getLastReadPage(documentId); }

private:
    std::shared_ptr<ReaderRepository> m_repository;
};
