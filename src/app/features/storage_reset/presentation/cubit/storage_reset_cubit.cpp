#include "features/storage_reset/presentation/cubit/storage_reset_cubit.h"

#include <QDebug>

#include "core/services/analytics_service.h"
#include "core/utils/optional_analytics.h"

QString StorageResetCubit::resetSuccessMessage() {
    return QStringLiteral("Application reset. Please restart if needed.");
}

QString StorageResetCubit::clearSuccessMessage() {
    return QStringLiteral("Cache cleared successfully");
}

StorageResetCubit::StorageResetCubit(UseCases useCases, std::shared_ptr<AnalyticsService> analytics,
                                     std::function<void()> afterReset)
    : Cubit(StorageResetState{}),
      m_useCases(std::move(useCases)),
      m_analytics(std::move(analytics)),
      m_afterReset(std::move(afterReset)) {}

void StorageResetCubit::loadCacheSize() {
    emit(state().copyWith(StorageResetStatus::loadingCacheSize));
    try {
        const qint64 size = m_useCases.getCacheSize->call();
        if (m_analytics) {
            m_analytics->trackStorageCacheViewed(size);
        }
        emit(state().copyWith(StorageResetStatus::initial, size));
    } catch (const std::exception& error) {
        emit(state().copyWith(StorageResetStatus::error, std::nullopt, failureText(error)));
    }
}

void StorageResetCubit::clearCache() {
    const qint64 before = state().cacheSizeBytes;
    emit(state().copyWith(StorageResetStatus::clearingCache));
    try {
        m_useCases.clearCache->call();
        const qint64 after = m_useCases.getCacheSize->call();
        if (m_analytics) {
            m_analytics->trackStorageCacheCleared(before);
        }
        emit(state().copyWith(StorageResetStatus::success, after, std::nullopt,
                              clearSuccessMessage()));
    } catch (const std::exception& error) {
        emit(state().copyWith(StorageResetStatus::error, std::nullopt, failureText(error)));
    }
}

void StorageResetCubit::resetApplication() {
    emit(state().copyWith(StorageResetStatus::resetting));
    try {
        m_useCases.resetApplication->call();
    } catch (const std::exception& error) {
        // Some boxes may be empty by now: the shared lists must not keep showing them.
        if (m_afterReset) {
            m_afterReset();
        }
        emit(state().copyWith(StorageResetStatus::error, std::nullopt, failureText(error)));
        return;
    }
    if (m_afterReset) {
        m_afterReset();
    }
    if (m_analytics) {
        m_analytics->trackStorageAppReset();
    }
    emit(state().copyWith(StorageResetStatus::success, std::nullopt, std::nullopt,
                          resetSuccessMessage()));
}
