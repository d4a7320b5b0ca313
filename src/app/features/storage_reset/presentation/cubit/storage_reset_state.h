#pragma once

#include <QString>

#include <optional>

enum class StorageResetStatus { initial, loadingCacheSize, clearingCache, resetting, success, error };

struct StorageResetState {
    StorageResetStatus status = StorageResetStatus::initial;
    qint64 cacheSizeBytes = 0;
    std::optional<QString> error;
    std::optional<QString> successMessage;

    // Takes the new status; keeps the size unless given; drops the previous messages.
    StorageResetState copyWith(StorageResetStatus newStatus,
                               std::optional<qint64> newCacheSizeBytes = std::nullopt,
                               std::optional<QString> newError = std::nullopt,
                               std::optional<QString> newSuccessMessage = std::nullopt) const {
        return {newStatus, newCacheSizeBytes.value_or(cacheSizeBytes), std::move(newError),
                std::move(newSuccessMessage)};
    }

    friend bool operator==(const StorageResetState&, const StorageResetState&) = default;
};
