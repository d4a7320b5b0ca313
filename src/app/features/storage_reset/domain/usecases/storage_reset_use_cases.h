#pragma once

#include <memory>

#include "features/storage_reset/domain/repositories/storage_reset_repository.h"

// Bytes in the cache folders.
class GetCacheSizeUseCase {
public:
    explicit GetCacheSizeUseCase(std::shared_ptr<StorageResetRepository> repository)
        : m_repository(std::move(repository)) {}
    qint64 call() { return m_repository->getCacheSize(); }

private:
    std::shared_ptr<StorageResetRepository> m_repository;
};

// Deletes every cached working copy.
class ClearCacheUseCase {
public:
    explicit ClearCacheUseCase(std::shared_ptr<StorageResetRepository> repository)
        : m_repository(std::move(repository)) {}
    CacheCleanResult call() { return m_repository->clearCache(); }

private:
    std::shared_ptr<StorageResetRepository> m_repository;
};

// Empties the user's settings and reading history.
class ResetApplicationUseCase {
public:
    explicit ResetApplicationUseCase(std::shared_ptr<StorageResetRepository> repository)
        : m_repository(std::move(repository)) {}
    void call() { m_repository->resetApplication(); }

private:
    std::shared_ptr<StorageResetRepository> m_repository;
};
