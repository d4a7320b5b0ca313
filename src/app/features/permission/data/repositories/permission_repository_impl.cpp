#include "features/permission/data/repositories/permission_repository_impl.h"

PermissionRepositoryImpl::PermissionRepositoryImpl(std::shared_ptr<PermissionService> service)
    : m_service(std::move(service)) {}

bool PermissionRepositoryImpl::checkStoragePermission() const {
    return m_service->checkStoragePermission();
}

bool PermissionRepositoryImpl::requestStoragePermission() {
    return m_service->checkStoragePermission();
}

bool PermissionRepositoryImpl::openAppSettings() {
    return m_service->openSettings();
}
