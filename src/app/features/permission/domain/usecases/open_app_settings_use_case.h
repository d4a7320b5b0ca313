#pragma once

#include <memory>

#include "features/permission/domain/repositories/permission_repository.h"

// Shows the system's settings page of this application; answers whether that worked.
class OpenAppSettingsUseCase {
public:
    explicit OpenAppSettingsUseCase(std::shared_ptr<PermissionRepository> repository);

    bool call();

private:
    std::shared_ptr<PermissionRepository> m_repository;
};
