#include "features/settings/data/repositories/settings_repository_impl.h"

SettingsRepositoryImpl::SettingsRepositoryImpl(std::shared_ptr<SettingsLocalDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

std::optional<qint64> SettingsRepositoryImpl::getThemeMode() const {
    return m_dataSource->getThemeMode();
}

void SettingsRepositoryImpl::saveThemeMode(qint64 themeMode) {
    m_dataSource->saveThemeMode(themeMode);
}

std::optional<QString> SettingsRepositoryImpl::getLanguage() const {
    return m_dataSource->getLanguage();
}

void SettingsRepositoryImpl::saveLanguage(const QString& languageCode) {
    m_dataSource->saveLanguage(languageCode);
}

std::optional<bool> SettingsRepositoryImpl::getKeepScreenOn() const {
    return m_dataSource->getKeepScreenOn();
}
