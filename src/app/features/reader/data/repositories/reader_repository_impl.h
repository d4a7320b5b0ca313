#pragma once

#include <memory>

#include "features/reader/data/datasources/reader_local_data_source.h"
#include "features/reader/domain/repositories/reader_repository.h"

class ReaderRepositoryImpl : public ReaderRepository {
public:
    explicit ReaderRepositoryImpl(std::shared_ptr<ReaderLocalDataSource> dataSource);
    int getLastReadPage(const QString& documentId) const override;
    void saveLastReadPage(const QString& documentId, int page) override;

private:
    std::shared_ptr<ReaderLocalDataSource> m_dataSource;
};
