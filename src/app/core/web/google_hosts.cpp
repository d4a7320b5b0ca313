#include "core/web/google_hosts.h"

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

QString GoogleHosts::driveFileHost() { return QStringLiteral(VELMORA_GOOGLE_DRIVE_HOST); }
QString GoogleHosts::docsHost() { return QStringLiteral(VELMORA_GOOGLE_DOCS_HOST); }
QString GoogleHosts::googleDomain() { return QStringLiteral(VELMORA_GOOGLE_DOMAIN); }
QString GoogleHosts::signInHost() { return QStringLiteral(VELMORA_GOOGLE_SIGN_IN_HOST); }
