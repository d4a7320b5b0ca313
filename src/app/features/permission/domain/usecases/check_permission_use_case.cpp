#include "features/permission/domain/usecases/check_permission_use_case.h"

CheckPermissionUseCase::CheckPermissionUseCase(std::shared_ptr<PermissionRepository> repository)
    : m_repository(std::move(repository)) {}

bool CheckPermissionUseCase::call() {
    return m_repository->checkStoragePermission();
}
