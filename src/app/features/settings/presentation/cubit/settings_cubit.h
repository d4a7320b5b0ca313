#pragma once

#include <QString>

#include <memory>

#include "core/bloc/cubit.h"
#include "features/settings/domain/usecases/get_keep_screen_on_use_case.h"
#include "features/settings/domain/usecases/get_language_use_case.h"
#include "features/settings/domain/usecases/get_theme_mode_use_case.h"
#include "features/settings/domain/usecases/save_language_use_case.h"
#include "features/settings/domain/usecases/save_theme_mode_use_case.h"
#include "features/settings/presentation/cubit/settings_state.h"

class AnalyticsService;
class WakeLock;

// The user's preferences for the whole application: the root follows its theme and language.
// Store failures become the state's error; the previous value stays in effect. UI thread.
class SettingsCubit : public Cubit<SettingsState> {
public:
    struct UseCases {
        std::shared_ptr<GetThemeModeUseCase> getThemeMode;
        std::shared_ptr<SaveThemeModeUseCase> saveThemeMode;
        std::shared_ptr<GetLanguageUseCase> getLanguage;
        std::shared_ptr<SaveLanguageUseCase> saveLanguage;
        std::shared_ptr<GetKeepScreenOnUseCase> getKeepScreenOn;
    };

    // `analytics` may be null: then nothing is logged.
    SettingsCubit(UseCases useCases, std::shared_ptr<AnalyticsService> analytics,
                  std::shared_ptr<WakeLock> wakeLock);

    // Reads the three settings and applies keep-screen-on to the wake lock.
    void loadSettings();
    void updateThemeMode(ThemeMode mode);
    // Throws the store's error after putting its text into the state, so the language page can
    // tell the user.
    void updateLanguage(const QString& languageCode);

private:
    UseCases m_useCases;
    std::shared_ptr<AnalyticsService> m_analytics;
    std::shared_ptr<WakeLock> m_wakeLock;
};
