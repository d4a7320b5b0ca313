#pragma once

#include <QString>

// The folders the app works in. Each can be overridden on the command line or by an environment
// variable, so tests and users can point the program elsewhere.
struct AppFolders {
    QString data;       // the box store
    QString documents;  // scanned for documents
    QString downloads;  // scanned for documents
    QString support;    // the application's support folder, scanned too
    QString temp;       // downloads and the cache

    friend bool operator==(const AppFolders&, const AppFolders&) = default;

    // The platform's defaults for this user.
    static AppFolders platformDefaults();
    // The folders of this run; the platform's defaults until set().
    static const AppFolders& current();
    static void set(const AppFolders& folders);
};
