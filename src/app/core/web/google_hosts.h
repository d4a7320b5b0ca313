#pragma once

#include <QString>

#include <optional>

// Hosts of the Google file services. Their values are build settings (the CMake cache variables
// VELMORA_GOOGLE_*, compiled into google_hosts.cpp); tests replace them for one process with
// override() to point every Google link at a local server.
struct GoogleHosts {
    struct Values {
        QString scheme;         // of the derived addresses: "https"
        QString driveFileHost;  // "drive.google.com"
        QString docsHost;       // "docs.google.com"
        QString googleDomain;   // "google.com"
        QString signInHost;     // "accounts.google.com"
    };

    static QString scheme();
    static QString driveFileHost();
    static QString docsHost();
    static QString googleDomain();
    static QString signInHost();

    // The built-in values.
    static Values builtIn();
    // Replaces the values until the next call; none goes back to the built-in ones. Tests only.
    static void override(std::optional<Values> values);
};
