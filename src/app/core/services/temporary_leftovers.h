#pragma once

#include <QString>

// Files this program keeps in the temporary folder while it runs (downloaded documents). Their
// names carry the process id, so a later start can tell the leftovers of a process that ended
// (killed, crashed, logged out) from the files of a Velmora that still runs.
class TemporaryLeftovers {
public:
    // A QTemporaryFile template for a new file: "velmora-<pid>-XXXXXX.<extension>".
    static QString fileNameTemplate(const QString& extension);

    // Removes from `folder` (not below it) the regular files of this user named by
    // fileNameTemplate() whose process is gone, and the "pdf-download-XXXXXX.pdf" files of
    // earlier versions. Links, folders and everything else are left alone. Any thread.
    static int removeStale(const QString& folder);
};
