#pragma once

#include "core/services/cache_management_service.h"

// The cache and the reset of the application's data. Synchronous; UI thread.
class StorageResetRepository {
public:
    virtual ~StorageResetRepository() = default;

    virtual qint64 getCacheSize() = 0;
    virtual CacheCleanResult clearCache() = 0;
    // Empties the settings, recent documents, bookmarks and reading positions. Throws
    // boxstore::BoxStoreError when a box cannot be emptied; the boxes emptied before stay empty
    // and the others keep their entries.
    virtual void resetApplication() = 0;
};
