#pragma once

#include <memory>

#include "features/reader/domain/repositories/reader_repository.h"

class SaveLastReadPageUseCase {
public:
    explicit SaveLastReadPageUseCase(std::shared_ptr<ReaderRepository> repository)
        : m_repository(std::move(repository)) {}
    void call(const QString& documentId, int page) { m_repository->saveLastReadPage(documentId, page); }

private:
    std::shared_ptr<ReaderRepository> m_repository;
};
