#pragma once

#include <memory>
#include <vector>

#include "boxstore/box.h"
#include "features/storage_reset/domain/repositories/storage_reset_repository.h"

class StorageResetRepositoryImpl : public StorageResetRepository {
public:
    // `resetBoxes` are the open boxes a reset empties: settings, recent_documents, bookmarks and
    // reader_state. They are emptied in place, so whoever holds them sees the change.
    StorageResetRepositoryImpl(std::shared_ptr<CacheManagementService> cache,
                               std::vector<std::shared_ptr<boxstore::Box>> resetBoxes);

    qint64 getCacheSize() override;
    CacheCleanResult clearCache() override;
    void resetApplication() override;

private:
    std::shared_ptr<CacheManagementService> m_cache;
    std::vector<std::shared_ptr<boxstore::Box>> m_resetBoxes;
};
