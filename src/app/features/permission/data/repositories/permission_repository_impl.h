#pragma once

#include <memory>

#include "core/services/permission_service.h"
#include "features/permission/domain/repositories/permission_repository.h"

// Over PermissionService. The desktop has nothing to ask for, so a request answers what a
// check does.
class PermissionRepositoryImpl : public PermissionRepository {
public:
    explicit PermissionRepositoryImpl(std::shared_ptr<PermissionService> service);

    bool checkStoragePermission() const override;
    bool requestStoragePermission() override;
    bool openAppSettings() override;

private:
    std::shared_ptr<PermissionService> m_service;
};
