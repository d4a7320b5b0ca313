#include "features/settings/domain/usecases/save_theme_mode_use_case.h"

SaveThemeModeUseCase::SaveThemeModeUseCase(std::shared_ptr<SettingsRepository> repository)
    : m_repository(std::move(repository)) {}

void SaveThemeModeUseCase::call(qint64 themeMode) {
    m_repository->saveThemeMode(themeMode);
}
