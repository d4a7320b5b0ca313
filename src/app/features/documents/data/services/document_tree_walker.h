#pragma once

#include <QList>
#include <QStringList>

#include "core/documents/document_model.h"

// The walk behind a document scan: every accepted file under the given folders, newest first.
// Blocking and self-contained (shares nothing), so it may run on any thread.
//
// Folders are walked depth first without a depth limit. Symbolic links are neither listed nor
// followed; sub-folders whose name begins with a dot, or whose path ends with "Android/data" or
// "Android/obb", are not entered (hidden files are listed). A folder that cannot be listed is
// skipped with a line in the developer log. A file reached twice is listed once, under the
// path by which it was first found; a folder reached twice (nested or repeated search folders)
// is walked once. Modification times are UTC date-times of the file's instant: building a
// local date-time asks the time-zone database for every file, and the instant is the same.
class DocumentTreeWalker {
public:
    // One shared string per accepted extension ("pdf", ...), `extension` itself for any other:
    // lists of many documents then copy faster (fewer reference counts spread over the heap).
    static QString sharedExtension(const QString& extension);

    static QList<DocumentModel> scan(const QStringList& folders);
};
