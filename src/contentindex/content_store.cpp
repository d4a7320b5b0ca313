#include "contentindex/content_store.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <vector>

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

// What a row holds of the query `t1 OR t2 OR ...` (one phrase a term): match_info(units, terms)
// = matches << 32 | the terms found as bits. A match is one occurrence of a term, or of several
// different terms written one right after the other ("hello world" found together counts once,
// as the reader, searching the words as written, counts it).
void matchInfo(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* context, int argc, sqlite3_value** argv) {
    const int phrases = api->xPhraseCount(fts);
    if (argc != 1 || phrases != sqlite3_value_int(argv[0]) || phrases > ContentStore::kMaxSearchTerms) {
        sqlite3_result_error(context, "match_info: one phrase a term expected", -1);
        return;
    }
    int count = 0;
    if (api->xInstCount(fts, &count) != SQLITE_OK) {
        sqlite3_result_error_code(context, SQLITE_ERROR);
        return;
    }
    // Instances come in token order.
    quint32 found = 0;
    quint32 inRun = 0;
    int runEnd = -1;
    qint64 matches = 0;
    for (int i = 0; i < count; ++i) {
        int phrase = 0, column = 0, offset = 0;
        if (api->xInst(fts, i, &phrase, &column, &offset) != SQLITE_OK) continue;
        const quint32 bit = quint32(1) << phrase;
        found |= bit;
        if (offset == runEnd && !(inRun & bit)) {
            inRun |= bit;
        } else {
            ++matches;
            inRun = bit;
        }
        runEnd = offset + api->xPhraseSize(fts, phrase);
    }
    sqlite3_result_int64(context, (matches << 32) | found);
}

// The number of line breaks before the row's first match: first_line(units). Stops reading the
// text at that match.
void firstLine(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* context, int, sqlite3_value**) {
    int count = 0;
    if (api->xInstCount(fts, &count) != SQLITE_OK || count == 0) {
        sqlite3_result_int(context, 0);
        return;
    }
    int first = -1;
    for (int i = 0; i < count; ++i) {
        int phrase = 0, column = 0, offset = 0;
        if (api->xInst(fts, i, &phrase, &column, &offset) == SQLITE_OK && column == 0 && (first < 0 || offset < first)) {
            first = offset;
        }
    }
    const char* text = nullptr;
    int bytes = 0;
    if (first < 0 || api->xColumnText(fts, 0, &text, &bytes) != SQLITE_OK || !text) {
        sqlite3_result_int(context, 0);
        return;
    }
    struct Seek {
        int wanted;
        int position = -1;
        int start = 0;
    } seek{first};
    api->xTokenize(fts, text, bytes, &seek, [](void* data, int flags, const char*, int, int start, int) {
        auto* s = static_cast<Seek*>(data);
        if (!(flags & FTS5_TOKEN_COLOCATED)) ++s->position;
        if (s->position < s->wanted) return SQLITE_OK;
        s->start = start;
        return SQLITE_DONE;  // stop here
    });
    sqlite3_result_int(context, int(std::count(text, text + std::min(seek.start, bytes), '\n')));
}

// The text around the row's best place, as FTS5's snippet(units, 0, open, close, ellipsis, size)
// chooses and marks it, with the text read once instead of three times:
// excerpt(units, open, close, ellipsis, size). The window of `size` words with the most different
// terms (then the most matches) wins, centred on them or started at a sentence start ahead of
// them; overlapping matches are marked as one.
void excerpt(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc != 4) {
        sqlite3_result_error(context, "excerpt: open, close, ellipsis and size expected", -1);
        return;
    }
    const auto textOf = [](sqlite3_value* value) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return QByteArray(text ? text : "");
    };
    const QByteArray open = textOf(argv[0]);
    const QByteArray close = textOf(argv[1]);
    const QByteArray ellipsis = textOf(argv[2]);
    const int size = sqlite3_value_int(argv[3]);
    const char* text = nullptr;
    int bytes = 0;
    if (api->xColumnText(fts, 0, &text, &bytes) != SQLITE_OK || !text) {
        sqlite3_result_null(context);
        return;
    }

    // Every word's bytes, and the words that start a sentence (the first, and each one after
    // white space that follows a full stop or a colon).
    struct Reader {
        const char* text;
        std::vector<std::pair<int, int>> words;
        std::vector<int> sentences;
    } reader{text, {}, {}};
    reader.words.reserve(size_t(bytes / 5));
    const int rc = api->xTokenize(fts, text, bytes, &reader, [](void* data, int flags, const char*, int, int start, int end) {
        auto* r = static_cast<Reader*>(data);
        if (flags & FTS5_TOKEN_COLOCATED) return SQLITE_OK;
        const int position = int(r->words.size());
        if (position == 0) {
            r->sentences.push_back(0);
        } else {
            int i = start - 1;
            while (i >= 0 && (r->text[i] == ' ' || r->text[i] == '\t' || r->text[i] == '\n' || r->text[i] == '\r')) --i;
            if (i != start - 1 && i >= 0 && (r->text[i] == '.' || r->text[i] == ':')) r->sentences.push_back(position);
        }
        r->words.emplace_back(start, end);
        return SQLITE_OK;
    });
    if (rc != SQLITE_OK) {
        sqlite3_result_error_code(context, rc);
        return;
    }
    const int words = int(reader.words.size());

    struct Instance {
        int phrase;
        int start;
        int length;
    };
    std::vector<Instance> instances;
    int count = 0;
    api->xInstCount(fts, &count);
    for (int i = 0; i < count; ++i) {
        int phrase = 0, column = 0, offset = 0;
        if (api->xInst(fts, i, &phrase, &column, &offset) == SQLITE_OK && column == 0) {
            instances.push_back({phrase, offset, api->xPhraseSize(fts, phrase)});
        }
    }
    std::vector<char> seen(size_t(std::max(api->xPhraseCount(fts), 1)));
    // The score of the window [from, from + size) and where to start it to centre its matches.
    const auto score = [&](int from, int* centred) {
        std::fill(seen.begin(), seen.end(), 0);
        int total = 0, first = -1, last = 0;
        for (const Instance& in : instances) {
            if (in.start < from || qint64(in.start) >= qint64(from) + size) continue;
            total += seen[size_t(in.phrase)] ? 1 : 1000;
            seen[size_t(in.phrase)] = 1;
            if (first < 0) first = in.start;
            last = in.start + in.length;
        }
        if (centred) {
            qint64 at = first - (size - (last - first)) / 2;
            if (at + size > words) at = words - size;
            *centred = int(std::max<qint64>(at, 0));
        }
        return total;
    };
    int best = 0, bestStart = 0;
    for (const Instance& in : instances) {
        int centred = 0;
        const int s = score(in.start, &centred);
        if (s > best) {
            best = s;
            bestStart = centred;
        }
        if (reader.sentences.empty() || words <= size) continue;
        size_t j = 0;
        while (j + 1 < reader.sentences.size() && reader.sentences[j + 1] <= in.start) ++j;
        const int sentence = reader.sentences[j];
        if (sentence < in.start) {
            const int t = score(sentence, nullptr) + (sentence == 0 ? 120 : 100);
            if (t > best) {
                best = t;
                bestStart = sentence;
            }
        }
    }

    // Matches that overlap are marked as one; those starting before the window are not marked.
    std::vector<std::pair<int, int>> marks;  // first and last word
    for (const Instance& in : instances) {
        const int end = in.start + in.length - 1;
        if (!marks.empty() && in.start <= marks.back().second) {
            marks.back().second = std::max(marks.back().second, end);
        } else {
            marks.emplace_back(in.start, end);
        }
    }
    size_t mark = 0;
    while (mark < marks.size() && marks[mark].first < bestStart) ++mark;
    const int last = bestStart + size - 1;
    QByteArray out;
    out.reserve(size * 12);
    if (bestStart > 0) out += ellipsis;
    int done = bestStart > 0 && bestStart < words ? reader.words[size_t(bestStart)].first : 0;
    for (int w = bestStart; w <= last && w < words; ++w) {
        const auto [start, end] = reader.words[size_t(w)];
        const bool inMark = mark < marks.size();
        if (inMark && w == marks[mark].first) {
            out.append(text + done, start - done);
            out += open;
            done = start;
        }
        if (inMark && w == marks[mark].second) {
            out.append(text + done, end - done);
            out += close;
            done = end;
            ++mark;
        }
        if (w == last) {
            out.append(text + done, end - done);
            done = end;
            if (mark < marks.size() && w >= marks[mark].first && w < marks[mark].second) out += close;
        }
    }
    if (last >= words - 1) {
        out.append(text + done, bytes - done);
    } else {
        out += ellipsis;
    }
    sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

bool registerFunctions(sqlite3* db) {
    fts5_api* api = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_pointer(st, 1, reinterpret_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(st);
    sqlite3_finalize(st);
    if (!api) return false;
    return api->xCreateFunction(api, "match_info", nullptr, &matchInfo, nullptr) == SQLITE_OK &&
           api->xCreateFunction(api, "first_line", nullptr, &firstLine, nullptr) == SQLITE_OK &&
           api->xCreateFunction(api, "excerpt", nullptr, &excerpt, nullptr) == SQLITE_OK;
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
    // Searches read the text of the units they show: mapped, without a copy per page.
    store->exec("PRAGMA mmap_size=268435456");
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
    return registerFunctions(m_db);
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

QList<Hit> ContentStore::search(const QStringList& allTerms, int limit) {
    QList<Hit> out;
    const QStringList terms = allTerms.mid(0, kMaxSearchTerms);
    if (terms.isEmpty() || limit <= 0) return out;
    // One snapshot for all the statements below (and one lock instead of one a statement).
    const bool ownTransaction = sqlite3_get_autocommit(m_db) && exec("BEGIN");
    struct Finish {
        ContentStore* store;
        bool own;
        ~Finish() {
            if (own) store->exec("COMMIT");
        }
    } finish{this, ownTransaction};

    struct Found {
        qint64 id = 0;
        qint64 count = 0;
        quint32 terms = 0;
        qint64 first = -1;   // the document's first matching unit
        qint64 second = -1;  // the next one
        qint64 modified = 0;
        QString path;
    };
    // All terms in one pass, rows in rowid order, so a document's units come together and in
    // reading order; it is kept when it holds every term, anywhere in it.
    const QString any = terms.join(QLatin1String(" OR "));
    const quint32 all = terms.size() >= 32 ? ~quint32(0) : (quint32(1) << terms.size()) - 1;
    std::vector<Found> found;
    {
        sqlite3_stmt* st = statement("SELECT rowid, match_info(units, ?2) FROM units WHERE units MATCH ?1");
        if (!st) return out;
        bindText(st, 1, any);
        sqlite3_bind_int(st, 2, int(terms.size()));
        Found current;
        auto close = [&] {
            if (current.id > 0 && current.terms == all) found.push_back(current);
        };
        while (sqlite3_step(st) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st, 0);
            const qint64 info = sqlite3_column_int64(st, 1);
            const qint64 id = rowid >> kUnitBits;
            if (id != current.id) {
                close();
                current = Found();
                current.id = id;
                current.first = rowid;
            } else if (current.second < 0) {
                current.second = rowid;
            }
            current.count += info >> 32;
            current.terms |= quint32(info);
        }
        close();
        sqlite3_reset(st);
    }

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
                ranked.push_back(std::move(f));
            }
        }
        sqlite3_reset(doc);
    }
    const auto before = [](const Found& a, const Found& b) {
        if (a.count != b.count) return a.count > b.count;
        if (a.modified != b.modified) return a.modified > b.modified;
        return a.path < b.path;
    };
    if (int(ranked.size()) > limit) {
        std::partial_sort(ranked.begin(), ranked.begin() + limit, ranked.end(), before);
        ranked.resize(limit);
    } else {
        std::sort(ranked.begin(), ranked.end(), before);
    }
    if (ranked.empty()) return out;

    // Snippets (any of the terms marked) and the first match's place, only for the units shown,
    // in one pass: every statement on a prefix term gathers all the words it stands for again.
    struct Shown {
        Snippet snippet;
        int line = 0;
        QString place;
    };
    QHash<qint64, Shown> shown;
    QByteArray wanted("[");
    qint64 low = std::numeric_limits<qint64>::max();
    qint64 high = -1;
    for (const Found& f : ranked) {
        for (qint64 rowid : {f.first, f.second}) {
            if (rowid < 0) continue;
            if (wanted.size() > 1) wanted += ',';
            wanted += QByteArray::number(rowid);
            low = std::min(low, rowid);
            high = std::max(high, rowid);
        }
    }
    wanted += ']';
    {
        // Places of more than one part (two spaces or more) need the line of the first match.
        sqlite3_stmt* show = statement(
            "SELECT rowid, excerpt(units, char(1), char(2), '\xE2\x80\xA6', 16), "
            "CASE WHEN place LIKE '% % %' THEN first_line(units) ELSE 0 END, place FROM units "
            "WHERE units MATCH ?1 AND rowid BETWEEN ?2 AND ?3 AND +rowid IN (SELECT value FROM json_each(?4))");
        if (!show) return out;
        bindText(show, 1, any);
        sqlite3_bind_int64(show, 2, low);
        sqlite3_bind_int64(show, 3, high);
        sqlite3_bind_text(show, 4, wanted.constData(), int(wanted.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(show) == SQLITE_ROW) {
            Shown row;
            row.snippet = unmark(columnText(show, 1));
            row.line = sqlite3_column_int(show, 2);
            row.place = columnText(show, 3);
            shown.insert(sqlite3_column_int64(show, 0), std::move(row));
        }
        sqlite3_reset(show);
    }
    for (const Found& f : ranked) {
        Hit hit;
        hit.path = f.path;
        hit.modifiedMs = f.modified;
        hit.matchCount = int(std::min<qint64>(f.count, std::numeric_limits<int>::max()));
        for (qint64 rowid : {f.first, f.second}) {
            const auto it = shown.constFind(rowid);
            if (rowid < 0 || it == shown.constEnd()) continue;
            hit.snippets.append(it->snippet);
            if (rowid == f.first) {
                const QList<Place> parts = decodeParts(it->place);
                if (!parts.isEmpty()) hit.first = parts.value(std::min(it->line, int(parts.size()) - 1));
            }
        }
        out.append(hit);
    }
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
