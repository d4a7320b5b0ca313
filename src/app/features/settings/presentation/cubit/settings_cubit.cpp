#include "features/settings/presentation/cubit/settings_cubit.h"

#include "core/services/analytics_service.h"
#include "core/services/wake_lock.h"
#include "core/utils/optional_analytics.h"
#include "core/theme/theme_mode_values.h"

SettingsCubit::SettingsCubit(UseCases useCases, std::shared_ptr<AnalyticsService> analytics,
                             std::shared_ptr<WakeLock> wakeLock)
    : Cubit(SettingsState{}),
      m_useCases(std::move(useCases)),
      m_analytics(std::move(analytics)),
      m_wakeLock(std::move(wakeLock)) {}

void SettingsCubit::loadSettings() {
    emit(state().copyWith({.isLoading = true}));
    try {
        const ThemeMode themeMode = ThemeModeValues::fromStored(m_useCases.getThemeMode->call());
        const bool keepScreenOn = m_useCases.getKeepScreenOn->call().value_or(false);
        const QString languageCode =
            m_useCases.getLanguage->call().value_or(QStringLiteral("system"));
        if (m_wakeLock && keepScreenOn) {
            m_wakeLock->enable();
        } else if (m_wakeLock) {
            m_wakeLock->disable();
        }
        emit(state().copyWith({.themeMode = themeMode,
                               .keepScreenOn = keepScreenOn,
                               .languageCode = languageCode,
                               .isLoading = false}));
    } catch (const std::exception& error) {
        emit(state().copyWith({.isLoading = false, .error = failureText(error)}));
    }
}

void SettingsCubit::updateThemeMode(ThemeMode mode) {
    try {
        m_useCases.saveThemeMode->call(ThemeModeValues::toStored(mode));
    } catch (const std::exception& error) {
        emit(state().copyWith({.error = failureText(error)}));
        return;
    }
    emit(state().copyWith({.themeMode = mode}));
    if (m_analytics) {
        m_analytics->trackSettingThemeChanged(ThemeModeValues::name(mode));
    }
}

void SettingsCubit::updateLanguage(const QString& languageCode) {
    try {
        m_useCases.saveLanguage->call(languageCode);
    } catch (const std::exception& error) {
        emit(state().copyWith({.error = failureText(error)}));
        throw;
    }
    emit(state().copyWith({.languageCode = languageCode}));
    if (m_analytics) {
        m_analytics->trackSettingLanguageChanged(languageCode);
    }
}
