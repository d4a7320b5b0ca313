#pragma once

#include <memory>

#include "features/permission/domain/repositories/permission_repository.h"

// Whether storage access is granted.
class CheckPermissionUseCase {
public:
    explicit CheckPermissionUseCase(std::shared_ptr<PermissionRepository> repository);

    bool call();

private:
    std::shared_ptr<PermissionRepository> m_repository;
};
