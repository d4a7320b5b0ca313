#include "contentindex/content_indexer.h"

#include <QFileInfo>
#include <QSet>

namespace contentindex {

FileEntry statFile(const QString& path) {
    FileEntry entry;
    entry.path = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        entry.size = -1;
        return entry;
    }
    entry.size = info.size();
    entry.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    return entry;
}

QList<FileEntry> Indexer::plan(const QList<FileEntry>& files, int* upToDate, int* removed) {
    const QHash<QString, StoredDocument> stored = m_store.documents();
    QSet<QString> listed;
    QList<FileEntry> todo;
    int same = 0;
    for (const FileEntry& file : files) {
        if (listed.contains(file.path)) continue;
        listed.insert(file.path);
        const auto it = stored.constFind(file.path);
        // A file that was being read when the program stopped has no outcome yet.
        if (it != stored.constEnd() && it->size == file.size && it->modifiedMs == file.modifiedMs &&
            it->outcome != Outcome::cancelled) {
            ++same;
        } else {
            todo.append(file);
        }
    }
    int dropped = 0;
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        if (!listed.contains(it.key())) {
            m_store.removeDocument(it.key());
            ++dropped;
        }
    }
    if (upToDate) *upToDate = same;
    if (removed) *removed = dropped;
    return todo;
}

bool Indexer::indexFile(const FileEntry& file, const std::function<bool()>& proceed, ExtractResult* resultOut) {
    const FileEntry before = statFile(file.path);
    const qint64 id = m_store.startDocument(file.path, file.size, file.modifiedMs);
    if (id <= 0) return false;
    const Format format = formatOf(file.path);
    qint64 number = 0;
    bool written = true;
    ExtractResult result;
    if (before.size < 0) {
        result.outcome = Outcome::damaged;
        result.detail = QStringLiteral("not found");
    } else {
        result = extract(file.path, format, m_limits, proceed, [&](Unit&& unit) {
            if (!written) return;
            if (number > ContentStore::kMaxUnits || !m_store.addUnit(id, number, unit)) written = false;
            ++number;
        });
    }
    const FileEntry after = statFile(file.path);
    const bool changed = after.size != before.size || after.modifiedMs != before.modifiedMs;
    if (result.outcome == Outcome::cancelled || changed || !written) {
        m_store.abandonDocument();
        if (resultOut) *resultOut = result;
        return false;
    }
    m_store.finishDocument(id, format, result);
    if (resultOut) *resultOut = result;
    return true;
}

}  // namespace contentindex
