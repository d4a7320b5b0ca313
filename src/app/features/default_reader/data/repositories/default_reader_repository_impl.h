#pragma once

#include <memory>

#include "core/services/default_reader_service.h"
#include "features/default_reader/data/datasources/default_reader_local_data_source.h"
#include "features/default_reader/domain/repositories/default_reader_repository.h"

class DefaultReaderRepositoryImpl : public DefaultReaderRepository {
public:
    DefaultReaderRepositoryImpl(std::shared_ptr<DefaultReaderService> service,
                                std::shared_ptr<DefaultReaderLocalDataSource> dataSource)
        : m_service(std::move(service)), m_dataSource(std::move(dataSource)) {}

    QCoro::Task<bool> isDefaultReader() override { return m_service->isDefaultReader(); }
    void setHasCompletedSetup() override { m_dataSource->setHasCompletedSetup(); }

private:
    std::shared_ptr<DefaultReaderService> m_service;
    std::shared_ptr<DefaultReaderLocalDataSource> m_dataSource;
};
