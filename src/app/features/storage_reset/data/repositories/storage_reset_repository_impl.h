#pragma once

#include <memory>
#include <vector>

#include "boxstore/box.h"
#include "core/documents/library_content_search.h"
#include "features/storage_reset/domain/repositories/storage_reset_repository.h"

class StorageResetRepositoryImpl : public StorageResetRepository {
public:
    // `resetBoxes` are the open boxes a reset empties: settings, recent_documents, bookmarks and
    // reader_state. They are emptied in place, so whoever holds them sees the change.
    // The library's text index, when there is one, is a cache too: its size counts and it is
    // cleared with the cache.
    StorageResetRepositoryImpl(std::shared_ptr<CacheManagementService> cache,
                               std::vector<std::shared_ptr<boxstore::Box>> resetBoxes,
                               std::shared_ptr<LibraryContentSearch> contentIndex = nullptr);

    qint64 getCacheSize() override;
    CacheCleanResult clearCache() override;
    void resetApplication() override;

private:
    std::shared_ptr<CacheManagementService> m_cache;
    std::vector<std::shared_ptr<boxstore::Box>> m_resetBoxes;
    std::shared_ptr<LibraryContentSearch> m_contentIndex;
};
