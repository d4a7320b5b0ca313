#include "features/settings/data/datasources/settings_local_data_source_impl.h"

#include "core/storage/settings_keys.h"
#include "core/storage/typed_box_reads.h"

SettingsLocalDataSourceImpl::SettingsLocalDataSourceImpl(std::shared_ptr<boxstore::Box> settingsBox)
    : m_box(std::move(settingsBox)) {}

std::optional<QString> SettingsLocalDataSourceImpl::getLanguage() const {
    return TypedBoxReads::text(*m_box, QString::fromLatin1(SettingsKeys::kSelectedLanguage));
}

void SettingsLocalDataSourceImpl::saveLanguage(const QString& languageCode) {
    m_box->put(SettingsKeys::kSelectedLanguage, languageCode.toUtf8().toStdString());
}

std::optional<qint64> SettingsLocalDataSourceImpl::getThemeMode() const {
    return TypedBoxReads::integer(*m_box, QString::fromLatin1(SettingsKeys::kThemeMode));
}

void SettingsLocalDataSourceImpl::saveThemeMode(qint64 themeMode) {
    m_box->put(SettingsKeys::kThemeMode, std::int64_t{themeMode});
}

std::optional<bool> SettingsLocalDataSourceImpl::getKeepScreenOn() const {
    return TypedBoxReads::boolean(*m_box, QString::fromLatin1(SettingsKeys::kKeepScreenOn));
}
