#pragma once

#include <QString>

// Hosts of the Google file services. They are build settings (VELMORA_GOOGLE_* in CMake) so tests
// can point them at a local server.
struct GoogleHosts {
    static QString driveFileHost();  // "drive.google.com"
    static QString docsHost();       // "docs.google.com"
    static QString googleDomain();   // "google.com"
    static QString signInHost();     // "accounts.google.com"
};
