#include "features/storage_reset/data/repositories/storage_reset_repository_impl.h"

#include <qcorotask.h>

StorageResetRepositoryImpl::StorageResetRepositoryImpl(
    std::shared_ptr<CacheManagementService> cache,
    std::vector<std::shared_ptr<boxstore::Box>> resetBoxes, std::shared_ptr<LibraryContentSearch> contentIndex)
    : m_cache(std::move(cache)), m_resetBoxes(std::move(resetBoxes)), m_contentIndex(std::move(contentIndex)) {}

qint64 StorageResetRepositoryImpl::getCacheSize() {
    return m_cache->getCacheSize() + (m_contentIndex ? m_contentIndex->sizeOnDisk() : 0);
}

CacheCleanResult StorageResetRepositoryImpl::clearCache() {
    CacheCleanResult result = m_cache->clearAllCache();
    if (m_contentIndex) {
        const qint64 indexSize = m_contentIndex->sizeOnDisk();
        // Waited for here, so the size shown next is the one after clearing; the index stops
        // its worker first, which takes a moment at most.
        QCoro::waitFor(m_contentIndex->clear());
        result.bytesFreed += std::max<qint64>(0, indexSize - m_contentIndex->sizeOnDisk());
    }
    return result;
}

void StorageResetRepositoryImpl::resetApplication() {
    // A box's clear is one write: it either empties the box or leaves it as it was.
    for (const auto& box : m_resetBoxes) {
        if (box && box->isOpen()) {
            box->clear();
        }
    }
}
