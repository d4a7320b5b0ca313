#include "features/permission/domain/usecases/open_app_settings_use_case.h"

OpenAppSettingsUseCase::OpenAppSettingsUseCase(std::shared_ptr<PermissionRepository> repository)
    : m_repository(std::move(repository)) {}

bool OpenAppSettingsUseCase::call() {
    return m_repository->openAppSettings();
}
