#include "contentindex/content_store.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

namespace contentindex {

namespace {

constexpr const char* kSchemaVersion = "1";
constexpr char16_t kMarkStart = 0x01;
constexpr char16_t kMarkEnd = 0x02;

QString columnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char16_t*>(sqlite3_column_text16(st, column));
    const int bytes = sqlite3_column_bytes16(st, column);
    return text ? QString(reinterpret_cast<const QChar*>(text), bytes / 2) : QString();
}

void bindText(sqlite3_stmt* st, int index, const QString& text) {
    sqlite3_bind_text16(st, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

// The number of matched phrase instances in a row: match_count(units).
void matchCount(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* context, int, sqlite3_value**) {
    int count = 0;
    if (api->xInstCount(fts, &count) != SQLITE_OK) count = 1;
    sqlite3_result_int(context, std::max(count, 1));
}

bool registerMatchCount(sqlite3* db) {
    fts5_api* api = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_pointer(st, 1, reinterpret_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(st);
    sqlite3_finalize(st);
    if (!api) return false;
    return api->xCreateFunction(api, "match_count", nullptr, &matchCount, nullptr) == SQLITE_OK;
}

// Text with highlight markers into plain text and marked ranges.
Snippet unmark(const QString& marked) {
    Snippet out;
    out.text.reserve(marked.size());
    int start = -1;
    for (QChar c : marked) {
        if (c.unicode() == kMarkStart) {
            start = int(out.text.size());
        } else if (c.unicode() == kMarkEnd) {
            if (start >= 0 && out.text.size() > start) out.marks.append({start, int(out.text.size()) - start});
            start = -1;
        } else {
            out.text.append(c);
        }
    }
    return out;
}

}  // namespace

QString encodeParts(const QList<Place>& parts) {
    if (parts.isEmpty()) return QString();
    const Place& first = parts.first();
    QStringList out;
    if (first.page >= 0) return QStringLiteral("p%1").arg(first.page);
    if (first.block >= 0) {
        out.append(QStringLiteral("b"));
        for (const Place& p : parts) out.append(QString::number(p.block));
    } else if (first.sheet >= 0) {
        out.append(QStringLiteral("s%1").arg(first.sheet));
        for (const Place& p : parts) out.append(QStringLiteral("%1.%2").arg(p.row).arg(p.column));
    }
    return out.join(QLatin1Char(' '));
}

QList<Place> decodeParts(const QString& stored) {
    QList<Place> out;
    const QStringList tokens = stored.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.isEmpty()) return out;
    const QString& head = tokens.first();
    if (head.startsWith(u'p')) {
        Place place;
        place.page = head.mid(1).toInt();
        out.append(place);
    } else if (head == u"b") {
        for (int i = 1; i < tokens.size(); ++i) {
            Place place;
            place.block = tokens.at(i).toInt();
            out.append(place);
        }
    } else if (head.startsWith(u's')) {
        const int sheet = head.mid(1).toInt();
        for (int i = 1; i < tokens.size(); ++i) {
            const QStringList rc = tokens.at(i).split(QLatin1Char('.'));
            Place place;
            place.sheet = sheet;
            place.row = rc.value(0).toInt();
            place.column = rc.value(1).toInt();
            out.append(place);
        }
    }
    return out;
}

std::unique_ptr<ContentStore> ContentStore::open(const QString& path, QString* error) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<ContentStore> store(new ContentStore());
        const QByteArray name = QFile::encodeName(path);
        const int rc = sqlite3_open_v2(name.constData(), &store->m_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK && store->setUp(true)) return store;
        if (error) *error = store->m_db ? QString::fromUtf8(sqlite3_errmsg(store->m_db)) : QStringLiteral("cannot open");
        store.reset();
        // Not our index, or damaged: it is only a cache.
        removeFiles(path);
    }
    return nullptr;
}

std::unique_ptr<ContentStore> ContentStore::openExisting(const QString& path) {
    std::unique_ptr<ContentStore> store(new ContentStore());
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &store->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        !store->setUp(false)) {
        return nullptr;
    }
    return store;
}

ContentStore::~ContentStore() {
    for (sqlite3_stmt* st : std::as_const(m_statements)) sqlite3_finalize(st);
    if (m_db) sqlite3_close_v2(m_db);
}

bool ContentStore::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        m_error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool ContentStore::setUp(bool create) {
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_stmt* st = nullptr;
    // A file that is not a database fails here; one of another layout fails the version check.
    if (create && (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL"))) return false;
    bool hasMeta = false;
    if (sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr) != SQLITE_OK) return false;
    const bool empty = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0;
    sqlite3_finalize(st);
    if (!empty || !create) {
        if (sqlite3_prepare_v2(m_db, "SELECT value FROM meta WHERE key='version'", -1, &st, nullptr) != SQLITE_OK) {
            return false;
        }
        hasMeta = sqlite3_step(st) == SQLITE_ROW &&
                  QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == kSchemaVersion;
        sqlite3_finalize(st);
        if (!hasMeta) return false;
        if (!exec("SELECT count(*) FROM units WHERE rowid < 0") || !exec("SELECT count(*) FROM documents")) return false;
    } else {
        const bool made =
            exec("BEGIN") &&
            exec("CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT)") &&
            exec("CREATE TABLE documents(id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, size INTEGER, "
                 "modified INTEGER, format INTEGER, outcome TEXT, detail TEXT, chars INTEGER)") &&
            exec("CREATE VIRTUAL TABLE units USING fts5(text, place UNINDEXED, columnsize=0, "
                 "tokenize=\"unicode61 remove_diacritics 2 categories 'L* N* Co M*'\")") &&
            exec("INSERT INTO meta VALUES('version', '1')") && exec("COMMIT");
        if (!made) return false;
    }
    return registerMatchCount(m_db);
}

sqlite3_stmt* ContentStore::statement(const char* sql) {
    const QString key = QString::fromLatin1(sql);
    sqlite3_stmt* st = m_statements.value(key);
    if (!st) {
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return nullptr;
        }
        m_statements.insert(key, st);
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return st;
}

QHash<QString, StoredDocument> ContentStore::documents() {
    QHash<QString, StoredDocument> out;
    sqlite3_stmt* st = statement("SELECT id, path, size, modified, outcome, detail FROM documents");
    if (!st) return out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        StoredDocument d;
        d.id = sqlite3_column_int64(st, 0);
        d.path = columnText(st, 1);
        d.size = sqlite3_column_int64(st, 2);
        d.modifiedMs = sqlite3_column_int64(st, 3);
        d.outcome = outcomeFromName(columnText(st, 4));
        d.detail = columnText(st, 5);
        out.insert(d.path, d);
    }
    sqlite3_reset(st);
    return out;
}

int ContentStore::documentCount() {
    sqlite3_stmt* st = statement("SELECT count(*) FROM documents");
    const int count = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    if (st) sqlite3_reset(st);
    return count;
}

qint64 ContentStore::textChars() {
    sqlite3_stmt* st = statement("SELECT total(chars) FROM documents");
    const qint64 count = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    if (st) sqlite3_reset(st);
    return count;
}

bool ContentStore::begin() { return exec("BEGIN"); }
bool ContentStore::commit() { return exec("COMMIT"); }

qint64 ContentStore::startDocument(const QString& path, qint64 size, qint64 modifiedMs) {
    if (!exec("SAVEPOINT doc")) return 0;
    qint64 id = 0;
    sqlite3_stmt* st = statement("SELECT id FROM documents WHERE path = ?1");
    if (!st) return 0;
    bindText(st, 1, path);
    if (sqlite3_step(st) == SQLITE_ROW) id = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    if (id > 0) {
        sqlite3_stmt* del = statement("DELETE FROM units WHERE rowid BETWEEN ?1 AND ?2");
        if (!del) return 0;
        sqlite3_bind_int64(del, 1, id << kUnitBits);
        sqlite3_bind_int64(del, 2, (id << kUnitBits) | kMaxUnits);
        sqlite3_step(del);
        sqlite3_reset(del);
    } else {
        sqlite3_stmt* add = statement("INSERT INTO documents(path, size, modified, outcome) VALUES(?1, ?2, ?3, 'pending')");
        if (!add) return 0;
        bindText(add, 1, path);
        sqlite3_bind_int64(add, 2, size);
        sqlite3_bind_int64(add, 3, modifiedMs);
        if (sqlite3_step(add) != SQLITE_DONE) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_reset(add);
            return 0;
        }
        sqlite3_reset(add);
        id = sqlite3_last_insert_rowid(m_db);
    }
    return id;
}

bool ContentStore::addUnit(qint64 id, qint64 number, const Unit& unit) {
    if (number > kMaxUnits) return false;
    sqlite3_stmt* st = statement("INSERT INTO units(rowid, text, place) VALUES(?1, ?2, ?3)");
    if (!st) return false;
    sqlite3_bind_int64(st, 1, (id << kUnitBits) | number);
    bindText(st, 2, unit.text);
    bindText(st, 3, encodeParts(unit.parts));
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_reset(st);
    return ok;
}

void ContentStore::finishDocument(qint64 id, Format format, const ExtractResult& result) {
    sqlite3_stmt* st = statement("UPDATE documents SET format = ?2, outcome = ?3, detail = ?4, chars = ?5 WHERE id = ?1");
    if (st) {
        sqlite3_bind_int64(st, 1, id);
        sqlite3_bind_int(st, 2, int(format));
        bindText(st, 3, outcomeName(result.outcome));
        bindText(st, 4, result.detail);
        sqlite3_bind_int64(st, 5, result.chars);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    exec("RELEASE doc");
}

void ContentStore::abandonDocument() {
    exec("ROLLBACK TO doc");
    exec("RELEASE doc");
}

void ContentStore::removeDocument(const QString& path) {
    sqlite3_stmt* st = statement("SELECT id FROM documents WHERE path = ?1");
    if (!st) return;
    bindText(st, 1, path);
    const qint64 id = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_reset(st);
    if (id <= 0) return;
    sqlite3_stmt* del = statement("DELETE FROM units WHERE rowid BETWEEN ?1 AND ?2");
    if (del) {
        sqlite3_bind_int64(del, 1, id << kUnitBits);
        sqlite3_bind_int64(del, 2, (id << kUnitBits) | kMaxUnits);
        sqlite3_step(del);
        sqlite3_reset(del);
    }
    sqlite3_stmt* row = statement("DELETE FROM documents WHERE id = ?1");
    if (row) {
        sqlite3_bind_int64(row, 1, id);
        sqlite3_step(row);
        sqlite3_reset(row);
    }
}

QList<Hit> ContentStore::search(const QStringList& terms, int limit) {
    QList<Hit> out;
    if (terms.isEmpty() || limit <= 0) return out;
    struct Found {
        qint64 id = 0;
        int count = 0;
        qint64 first = -1;   // the document's first matching unit
        qint64 second = -1;  // the next one
        qint64 modified = 0;
        QString path;
        void take(qint64 rowid) {
            if (rowid == first || rowid == second || rowid < 0) return;
            if (first < 0 || rowid < first) {
                second = first;
                first = rowid;
            } else if (second < 0 || rowid < second) {
                second = rowid;
            }
        }
    };
    // Each term on its own, so that a document holds all of them anywhere, not in one unit.
    QHash<qint64, Found> found;
    sqlite3_stmt* st = statement("SELECT rowid, match_count(units) FROM units WHERE units MATCH ?1");
    if (!st) return out;
    for (int t = 0; t < terms.size(); ++t) {
        QHash<qint64, Found> next;
        sqlite3_reset(st);
        bindText(st, 1, terms.at(t));
        while (sqlite3_step(st) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st, 0);
            const qint64 id = rowid >> kUnitBits;
            Found* f = nullptr;
            auto it = next.find(id);
            if (it != next.end()) {
                f = &*it;
            } else {
                if (t > 0) {
                    const auto before = found.constFind(id);
                    if (before == found.constEnd()) continue;
                    it = next.insert(id, *before);
                } else {
                    Found fresh;
                    fresh.id = id;
                    it = next.insert(id, fresh);
                }
                f = &*it;
            }
            f->count += sqlite3_column_int(st, 1);
            f->take(rowid);
        }
        found = std::move(next);
        if (found.isEmpty()) break;
    }
    sqlite3_reset(st);

    std::vector<Found> ranked;
    ranked.reserve(found.size());
    {
        sqlite3_stmt* doc = statement("SELECT path, modified, outcome FROM documents WHERE id = ?1");
        if (!doc) return out;
        for (Found& f : found) {
            sqlite3_reset(doc);
            sqlite3_bind_int64(doc, 1, f.id);
            if (sqlite3_step(doc) == SQLITE_ROW && columnText(doc, 2) == u"indexed") {
                f.path = columnText(doc, 0);
                f.modified = sqlite3_column_int64(doc, 1);
                ranked.push_back(f);
            }
        }
        sqlite3_reset(doc);
    }
    std::sort(ranked.begin(), ranked.end(), [](const Found& a, const Found& b) {
        if (a.count != b.count) return a.count > b.count;
        if (a.modified != b.modified) return a.modified > b.modified;
        return a.path < b.path;
    });
    if (int(ranked.size()) > limit) ranked.resize(limit);

    // Any of the terms is marked in the snippets.
    const QString any = terms.join(QLatin1String(" OR "));
    sqlite3_stmt* show = statement(
        "SELECT highlight(units, 0, char(1), char(2)), snippet(units, 0, char(1), char(2), '\xE2\x80\xA6', 16), place "
        "FROM units WHERE units MATCH ?1 AND rowid = ?2");
    if (!show) return out;
    for (const Found& f : ranked) {
        Hit hit;
        hit.path = f.path;
        hit.modifiedMs = f.modified;
        hit.matchCount = f.count;
        for (qint64 rowid : {f.first, f.second}) {
            if (rowid < 0) continue;
            sqlite3_reset(show);
            bindText(show, 1, any);
            sqlite3_bind_int64(show, 2, rowid);
            if (sqlite3_step(show) != SQLITE_ROW) continue;
            hit.snippets.append(unmark(columnText(show, 1)));
            if (rowid == f.first) {
                const QString marked = columnText(show, 0);
                const QList<Place> parts = decodeParts(columnText(show, 2));
                const qsizetype at = std::max<qsizetype>(0, marked.indexOf(QChar(kMarkStart)));
                const int part = int(QStringView(marked).left(at).count(QLatin1Char('\n')));
                if (!parts.isEmpty()) hit.first = parts.value(std::min(part, int(parts.size()) - 1));
            }
        }
        out.append(hit);
    }
    sqlite3_reset(show);
    return out;
}

qint64 ContentStore::sizeOnDisk(const QString& path) {
    qint64 size = 0;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QFileInfo info(path + suffix);
        if (info.exists()) size += info.size();
    }
    return size;
}

void ContentStore::removeFiles(const QString& path) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        QFile::remove(path + suffix);
    }
}

}  // namespace contentindex
