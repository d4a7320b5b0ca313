#include "features/permission/domain/usecases/request_permission_use_case.h"

RequestPermissionUseCase::RequestPermissionUseCase(std::shared_ptr<PermissionRepository> repository)
    : m_repository(std::move(repository)) {}

bool RequestPermissionUseCase::call() {
    return m_repository->requestStoragePermission();
}
