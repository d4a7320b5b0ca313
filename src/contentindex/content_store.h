#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <mutex>

#include "contentindex/content_extractor.h"

struct sqlite3;
struct sqlite3_stmt;

// The index on disk: SQLite in WAL mode with an FTS5 table of text units. A cache: a file that
// cannot be opened as our index (damaged, foreign, an older layout) is deleted and made anew.
//
// Layout: `documents` has a row per document (path, size, modification time, format, outcome);
// `units` (FTS5, unicode61 without case and diacritics, marks kept inside words so Devanagari
// words stay whole) has the text units, rowid = document id * 2^20 + unit number, so a
// document's units are one rowid range in reading order, and an unindexed `place` column.
//
// One connection; not thread-safe (one thread writes, searches take their own store opened
// read-only on the same file).
namespace contentindex {

struct StoredDocument {
    qint64 id = 0;
    QString path;
    qint64 size = -1;
    qint64 modifiedMs = 0;
    Outcome outcome = Outcome::indexed;
    QString detail;
};

struct Snippet {
    QString text;
    QList<QPair<int, int>> marks;  // [start, length)
};

struct Hit {
    QString path;
    qint64 modifiedMs = 0;
    int matchCount = 0;
    QList<Snippet> snippets;
    Place first;
};

class ContentStore {
public:
    static constexpr int kUnitBits = 20;
    static constexpr qint64 kMaxUnits = (qint64(1) << kUnitBits) - 1;

    // Opens or creates the index at `path`; on a damaged or foreign file deletes it and
    // creates it again. Null with `error` set when even that fails.
    static std::unique_ptr<ContentStore> open(const QString& path, QString* error = nullptr);
    // Opens an index another connection made, for searching: null when there is none (yet);
    // never creates, changes or deletes anything.
    static std::unique_ptr<ContentStore> openExisting(const QString& path);
    ~ContentStore();

    // Every recorded document by path.
    QHash<QString, StoredDocument> documents();
    int documentCount();

    // Writes go inside a transaction.
    bool begin();
    bool commit();

    // A document's new text: drops what the path had and starts a savepoint; add its units,
    // then finish (keeps them and records the outcome) or abandon (drops them, records nothing).
    qint64 startDocument(const QString& path, qint64 size, qint64 modifiedMs);
    bool addUnit(qint64 id, qint64 number, const Unit& unit);
    void finishDocument(qint64 id, Format format, const ExtractResult& result);
    void abandonDocument();
    void removeDocument(const QString& path);

    static constexpr int kMaxSearchTerms = 32;

    // Documents holding every term (FTS5 expressions of one phrase each, see termExpressions();
    // the first kMaxSearchTerms), most matches first, then most recently modified; up to
    // `limit`, each with up to two snippets and its first match's place. A match is one
    // occurrence of a term, or of different terms written one right after the other.
    QList<Hit> search(const QStringList& terms, int limit);

    QString lastError() const { return m_error; }
    // The index and its -wal and -shm files.
    static qint64 sizeOnDisk(const QString& path);
    static void removeFiles(const QString& path);
    // Total characters of indexed text (for the size figures).
    qint64 textChars();

private:
    ContentStore() = default;
    bool exec(const char* sql);
    bool prepareAll();
    bool setUp(bool create);

    sqlite3* m_db = nullptr;
    QString m_error;
    QHash<QString, sqlite3_stmt*> m_statements;
    sqlite3_stmt* statement(const char* sql);
};

// A place as stored in the `place` column, and back.
QString encodeParts(const QList<Place>& parts);
QList<Place> decodeParts(const QString& stored);

}  // namespace contentindex
