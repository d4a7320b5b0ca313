#pragma once

#include <functional>

// Storage permission on the desktop: there is none to ask for, so it is always granted.
class PermissionService {
public:
    // Opens the system's settings page for this application, if the platform has one.
    using SettingsOpener = std::function<bool()>;

    PermissionService();
    explicit PermissionService(SettingsOpener opener);

    bool checkStoragePermission() const { return true; }
    bool requestStoragePermission() const { return true; }
    bool openSettings() const;

private:
    SettingsOpener m_opener;
};
