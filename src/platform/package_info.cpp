#include "platform/package_info.h"

#include <QCoreApplication>

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

namespace platform {

PackageInfo PackageInfo::current() {
    PackageInfo info;
    info.appName = QStringLiteral("Velmora");
    info.packageName = QStringLiteral("com.app.velmora");
    info.version = QStringLiteral(VELMORA_VERSION);
    info.buildNumber = QStringLiteral("1");
    return info;
}

}  // namespace platform
