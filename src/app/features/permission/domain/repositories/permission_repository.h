#pragma once

// Access to the user's storage. Synchronous; UI thread.
class PermissionRepository {
public:
    virtual ~PermissionRepository() = default;

    virtual bool checkStoragePermission() const = 0;
    // Asks for access; answers whether it is granted.
    virtual bool requestStoragePermission() = 0;
    // Shows the system's settings page of this application; answers whether that worked.
    virtual bool openAppSettings() = 0;
};
