#pragma once

#include <memory>

#include "boxstore/box.h"
#include "features/settings/data/datasources/settings_local_data_source.h"

class SettingsLocalDataSourceImpl : public SettingsLocalDataSource {
public:
    // `settingsBox` is the open `settings` box (registered without an instance name).
    explicit SettingsLocalDataSourceImpl(std::shared_ptr<boxstore::Box> settingsBox);

    std::optional<QString> getLanguage() const override;
    void saveLanguage(const QString& languageCode) override;
    std::optional<qint64> getThemeMode() const override;
    void saveThemeMode(qint64 themeMode) override;
    std::optional<bool> getKeepScreenOn() const override;

private:
    std::shared_ptr<boxstore::Box> m_box;
};
