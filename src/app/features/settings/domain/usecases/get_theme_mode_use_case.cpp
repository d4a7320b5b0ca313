#include "features/settings/domain/usecases/get_theme_mode_use_case.h"

GetThemeModeUseCase::GetThemeModeUseCase(std::shared_ptr<SettingsRepository> repository)
    : m_repository(std::move(repository)) {}

std::optional<qint64> GetThemeModeUseCase::call() {
    return m_repository->getThemeMode();
}
