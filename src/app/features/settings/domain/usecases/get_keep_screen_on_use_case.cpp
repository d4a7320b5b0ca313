#include "features/settings/domain/usecases/get_keep_screen_on_use_case.h"

GetKeepScreenOnUseCase::GetKeepScreenOnUseCase(std::shared_ptr<SettingsRepository> repository)
    : m_repository(std::move(repository)) {}

std::optional<bool> GetKeepScreenOnUseCase::call() {
    return m_repository->getKeepScreenOn();
}
