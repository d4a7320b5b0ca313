#pragma once

#include <memory>

#include "core/bloc/subscription.h"
#include "core/navigation/route_page.h"
#include "features/storage_reset/presentation/cubit/storage_reset_state.h"

class AppBar;
class QLabel;
class SettingsTile;
class StorageResetCubit;

// Route /storage-reset: the cache size with "Clear Cache", and "Reset Application".
class StorageResetPage : public RoutePage {
    Q_OBJECT
public:
    explicit StorageResetPage(QWidget* parent = nullptr);
    ~StorageResetPage() override;

    // "0 B", "1.5 KB", "1000.0 B": one decimal, units up to TB.
    static QString formatSize(qint64 bytes);

protected:
    void retranslate() override;

private:
    void render(const StorageResetState& state);
    void react(const StorageResetState& state);
    void confirmClearCache();
    void confirmReset();

    std::shared_ptr<StorageResetCubit> m_cubit;
    Subscription m_subscription;
    AppBar* m_bar = nullptr;
    QLabel* m_cacheHeader = nullptr;
    QLabel* m_dataHeader = nullptr;
    SettingsTile* m_clearTile = nullptr;
    SettingsTile* m_resetTile = nullptr;
};
