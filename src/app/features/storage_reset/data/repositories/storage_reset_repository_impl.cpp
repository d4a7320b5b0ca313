#include "features/storage_reset/data/repositories/storage_reset_repository_impl.h"

StorageResetRepositoryImpl::StorageResetRepositoryImpl(
    std::shared_ptr<CacheManagementService> cache,
    std::vector<std::shared_ptr<boxstore::Box>> resetBoxes)
    : m_cache(std::move(cache)), m_resetBoxes(std::move(resetBoxes)) {}

qint64 StorageResetRepositoryImpl::getCacheSize() {
    return m_cache->getCacheSize();
}

CacheCleanResult StorageResetRepositoryImpl::clearCache() {
    return m_cache->clearAllCache();
}

void StorageResetRepositoryImpl::resetApplication() {
    // A box's clear is one write: it either empties the box or leaves it as it was.
    for (const auto& box : m_resetBoxes) {
        if (box && box->isOpen()) {
            box->clear();
        }
    }
}
