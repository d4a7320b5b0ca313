#pragma once

#include <functional>
#include <memory>

#include "core/bloc/cubit.h"
#include "features/storage_reset/domain/usecases/storage_reset_use_cases.h"
#include "features/storage_reset/presentation/cubit/storage_reset_state.h"

class AnalyticsService;

// The storage page: the cache size, clearing the cache and resetting the application. Created
// for one page and closed with it. UI thread.
class StorageResetCubit : public Cubit<StorageResetState> {
public:
    struct UseCases {
        std::shared_ptr<GetCacheSizeUseCase> getCacheSize;
        std::shared_ptr<ClearCacheUseCase> clearCache;
        std::shared_ptr<ResetApplicationUseCase> resetApplication;
    };

    // The success message of a reset; the page leaves for the introduction on it.
    static QString resetSuccessMessage();
    static QString clearSuccessMessage();

    // `analytics` may be null. `afterReset` (may be empty) runs after the boxes were emptied, so
    // the application's shared state holders reload what they show.
    StorageResetCubit(UseCases useCases, std::shared_ptr<AnalyticsService> analytics,
                      std::function<void()> afterReset = {});

    void loadCacheSize();
    void clearCache();
    void resetApplication();

private:
    UseCases m_useCases;
    std::shared_ptr<AnalyticsService> m_analytics;
    std::function<void()> m_afterReset;
};
