#include "core/services/permission_service.h"

// Linux desktops have no per-application permission page, so by default there is nothing to open.
PermissionService::PermissionService() = default;

PermissionService::PermissionService(SettingsOpener opener) : m_opener(std::move(opener)) {}

bool PermissionService::openSettings() const {
    return m_opener ? m_opener() : false;
}
