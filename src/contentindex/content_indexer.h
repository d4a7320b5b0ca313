#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "contentindex/content_extractor.h"
#include "contentindex/content_store.h"

// Brings the index in line with a list of files: drops the files no longer listed, reads the new
// and changed ones (size or modification time differ from what was recorded). The caller runs it
// on its own thread and commits in batches through `Batch`.
namespace contentindex {

struct FileEntry {
    QString path;
    qint64 size = 0;
    qint64 modifiedMs = 0;
};

class Indexer {
public:
    explicit Indexer(ContentStore& store, ExtractLimits limits = {}) : m_store(store), m_limits(limits) {}

    // Drops what is not in `files` and gives the files to read, in the order listed.
    // `*upToDate` counts the listed files already recorded with the same size and time.
    QList<FileEntry> plan(const QList<FileEntry>& files, int* upToDate, int* removed);

    // Reads one file into the store (inside the caller's transaction). A file whose size or
    // time changed while it was read, or that was cancelled, is not recorded: false.
    bool indexFile(const FileEntry& file, const std::function<bool()>& proceed, ExtractResult* result = nullptr);

private:
    ContentStore& m_store;
    ExtractLimits m_limits;
};

// The size (bytes) and modification time (ms since the epoch) of a file now; size -1 if gone.
FileEntry statFile(const QString& path);

}  // namespace contentindex
