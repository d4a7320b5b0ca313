#pragma once

#include <memory>

#include "features/settings/data/datasources/settings_local_data_source.h"
#include "features/settings/domain/repositories/settings_repository.h"

// Forwards every call to the local data source unchanged.
class SettingsRepositoryImpl : public SettingsRepository {
public:
    explicit SettingsRepositoryImpl(std::shared_ptr<SettingsLocalDataSource> dataSource);

    std::optional<qint64> getThemeMode() const override;
    void saveThemeMode(qint64 themeMode) override;
    std::optional<QString> getLanguage() const override;
    void saveLanguage(const QString& languageCode) override;
    std::optional<bool> getKeepScreenOn() const override;

private:
    std::shared_ptr<SettingsLocalDataSource> m_dataSource;
};
