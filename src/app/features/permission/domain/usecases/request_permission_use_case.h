#pragma once

#include <memory>

#include "features/permission/domain/repositories/permission_repository.h"

// Asks for storage access; answers whether it is granted.
class RequestPermissionUseCase {
public:
    explicit RequestPermissionUseCase(std::shared_ptr<PermissionRepository> repository);

    bool call();

private:
    std::shared_ptr<PermissionRepository> m_repository;
};
