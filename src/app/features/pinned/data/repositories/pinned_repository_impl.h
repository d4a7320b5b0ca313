#pragma once

#include <memory>

#include "features/pinned/data/datasources/pinned_local_data_source.h"
#include "features/pinned/domain/repositories/pinned_repository.h"

class PinnedRepositoryImpl : public PinnedRepository {
public:
    explicit PinnedRepositoryImpl(std::shared_ptr<PinnedLocalDataSource> dataSource);

    QCoro::Task<QList<PinnedEntity>> getPinnedDocuments() override;
    void togglePin(const PinnedEntity& entity) override;
    void removeAllPinned() override;

private:
    std::shared_ptr<PinnedLocalDataSource> m_dataSource;
};
