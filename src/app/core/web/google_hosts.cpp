#include "core/web/google_hosts.h"

// Set from the CMake cache (VELMORA_GOOGLE_*) for this file only.
#ifndef VELMORA_GOOGLE_SCHEME
#define VELMORA_GOOGLE_SCHEME "https"
#endif
#ifndef VELMORA_GOOGLE_DRIVE_HOST
#define VELMORA_GOOGLE_DRIVE_HOST "drive.google.com"
#endif
#ifndef VELMORA_GOOGLE_DOCS_HOST
#define VELMORA_GOOGLE_DOCS_HOST "docs.google.com"
#endif
#ifndef VELMORA_GOOGLE_DOMAIN
#define VELMORA_GOOGLE_DOMAIN "google.com"
#endif
#ifndef VELMORA_GOOGLE_SIGN_IN_HOST
#define VELMORA_GOOGLE_SIGN_IN_HOST "accounts.google.com"
#endif

namespace {

GoogleHosts::Values& current() {
    static GoogleHosts::Values values = GoogleHosts::builtIn();
    return values;
}

}  // namespace

GoogleHosts::Values GoogleHosts::builtIn() {
    return {QStringLiteral(VELMORA_GOOGLE_SCHEME), QStringLiteral(VELMORA_GOOGLE_DRIVE_HOST),
            QStringLiteral(VELMORA_GOOGLE_DOCS_HOST), QStringLiteral(VELMORA_GOOGLE_DOMAIN),
            QStringLiteral(VELMORA_GOOGLE_SIGN_IN_HOST)};
}

void GoogleHosts::override(std::optional<Values> values) { current() = values.value_or(builtIn()); }

QString GoogleHosts::scheme() { return current().scheme; }
QString GoogleHosts::driveFileHost() { return current().driveFileHost; }
QString GoogleHosts::docsHost() { return current().docsHost; }
QString GoogleHosts::googleDomain() { return current().googleDomain; }
QString GoogleHosts::signInHost() { return current().signInHost; }
