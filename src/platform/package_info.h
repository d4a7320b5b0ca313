#pragma once

#include <QString>

namespace platform {

// What the application knows about its own package.
struct PackageInfo {
    QString appName;
    QString packageName;  // the application's identifier
    QString version;
    QString buildNumber;

    // This build's information.
    static PackageInfo current();
};

}  // namespace platform
