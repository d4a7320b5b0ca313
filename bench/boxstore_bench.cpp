// The box store beside SQLite doing the same work on the same records, in one run:
//   puts            100,000 single-entry puts of recent-document records
//   open + read all reopening that store and reading every record into memory
//   compaction      rewriting a store of which half the records are dead
// SQLite: one table, journal_mode=WAL, synchronous=OFF, one prepared INSERT OR REPLACE per put
// without an explicit transaction; open = open + prepare; read all = full-scan SELECT building
// the same in-memory records; compaction = VACUUM after deleting half the rows.
// Each step runs in a fresh child process; each side runs several times, alternating, and its
// best time counts. Both sides build every record into one vector that holds them all, as the
// application's reads do (visiting records one by one and dropping each would let the box store
// reuse one record's memory for the next, a saving SQLite's side would not get).
#include <sqlite3.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "boxstore/box_store.h"

namespace {

using namespace boxstore;
namespace fs = std::filesystem;

struct Record {
    std::string id;
    std::string name;
    std::string path;
    std::string type;
    std::string extension;
    std::int64_t size;
    std::int64_t modifiedDate;
    std::int64_t lastOpenedAt;
};

Value toValue(const Record& r) {
    return Value(Map{
        {Value("id"), Value(r.id)},
        {Value("name"), Value(r.name)},
        {Value("path"), Value(r.path)},
        {Value("type"), Value(r.type)},
        {Value("extension"), Value(r.extension)},
        {Value("size"), Value(r.size)},
        {Value("modifiedDate"), Value(r.modifiedDate)},
        {Value("lastOpenedAt"), Value(r.lastOpenedAt)},
    });
}

std::vector<Record> makeRecords(int count, int version) {
    std::vector<Record> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        Record r;
        r.name = "Quarterly report " + std::to_string(i) + ".pdf";
        r.path = "/home/reader/Documents/Projects/folder_" + std::to_string(i % 97) + "/" + r.name;
        r.id = r.path;
        r.type = "DocumentType.pdf";
        r.extension = "pdf";
        r.size = 10000 + std::int64_t{i} * 37;
        r.modifiedDate = 1700000000000 + std::int64_t{i} * 1000;
        r.lastOpenedAt = 1710000000000 + std::int64_t{i} * 1000 + version;
        records.push_back(std::move(r));
    }
    return records;
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// --- SQLite side -------------------------------------------------------------------------------

void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
    }
}

class SqliteStore {
public:
    explicit SqliteStore(const std::string& file) {
        check(sqlite3_open(file.c_str(), &m_db), m_db, "open");
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=OFF");
        exec(
            "CREATE TABLE IF NOT EXISTS recent (key TEXT PRIMARY KEY, id TEXT, name TEXT, "
            "path TEXT, type TEXT, extension TEXT, size INTEGER, modifiedDate INTEGER, "
            "lastOpenedAt INTEGER)");
    }
    ~SqliteStore() {
        for (sqlite3_stmt* s : {m_insert, m_select}) {
            sqlite3_finalize(s);
        }
        sqlite3_close(m_db);
    }

    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(std::string(sql) + ": " + message);
        }
    }

    void put(const Record& r) {
        if (m_insert == nullptr) {
            check(
                sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO recent VALUES (?,?,?,?,?,?,?,?,?)",
                                   -1, &m_insert, nullptr),
                m_db, "prepare insert");
        }
        sqlite3_bind_text(m_insert, 1, r.id.data(), int(r.id.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 2, r.id.data(), int(r.id.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 3, r.name.data(), int(r.name.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 4, r.path.data(), int(r.path.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 5, r.type.data(), int(r.type.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 6, r.extension.data(), int(r.extension.size()), SQLITE_STATIC);
        sqlite3_bind_int64(m_insert, 7, r.size);
        sqlite3_bind_int64(m_insert, 8, r.modifiedDate);
        sqlite3_bind_int64(m_insert, 9, r.lastOpenedAt);
        check(sqlite3_step(m_insert), m_db, "insert");
        sqlite3_reset(m_insert);
    }

    void prepareSelect() {
        check(sqlite3_prepare_v2(m_db,
                                 "SELECT id, name, path, type, extension, size, modifiedDate, "
                                 "lastOpenedAt FROM recent",
                                 -1, &m_select, nullptr),
              m_db, "prepare select");
    }

    // Every row as the same in-memory record the box store hands out.
    std::vector<Value> readAll() {
        static const char* kNames[] = {"id", "name", "path", "type", "extension"};
        std::vector<Value> values;
        int rc;
        while ((rc = sqlite3_step(m_select)) == SQLITE_ROW) {
            Map map;
            map.reserve(8);
            for (int c = 0; c < 5; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_select, c));
                map.emplace_back(Value(kNames[c]),
                                 Value(std::string(text, sqlite3_column_bytes(m_select, c))));
            }
            map.emplace_back(Value("size"), Value(std::int64_t(sqlite3_column_int64(m_select, 5))));
            map.emplace_back(Value("modifiedDate"),
                             Value(std::int64_t(sqlite3_column_int64(m_select, 6))));
            map.emplace_back(Value("lastOpenedAt"),
                             Value(std::int64_t(sqlite3_column_int64(m_select, 7))));
            values.emplace_back(std::move(map));
        }
        check(rc, m_db, "select");
        sqlite3_reset(m_select);
        return values;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_select = nullptr;
};

// --- figures -----------------------------------------------------------------------------------

struct Best {
    double box = 1e300;
    double sqlite = 1e300;
};

void printMs(const std::string& name, double ms) {
    std::printf("BENCH name=%s value=%.2f unit=ms\n", name.c_str(), ms);
}

void printRatio(const std::string& name, const Best& best, const char* target) {
    const double ratio = best.box / best.sqlite;
    if (target != nullptr) {
        std::printf("BENCH name=%s value=%.3f unit=ratio target=%s\n", name.c_str(), ratio, target);
    } else {
        std::printf("BENCH name=%s value=%.3f unit=ratio\n", name.c_str(), ratio);
    }
}

void require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

using Figures = std::array<double, 3>;

// Runs one measurement in a child process, so that every side starts from a fresh heap like a
// program that has just started, and no side reuses memory the other one warmed up.
Figures inChild(const std::function<Figures()>& measure) {
    int fds[2];
    require(::pipe(fds) == 0, "pipe");
    std::fflush(stdout);
    const pid_t pid = ::fork();
    require(pid >= 0, "fork");
    if (pid == 0) {
        ::close(fds[0]);
        Figures figures{-1, -1, -1};
        try {
            figures = measure();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "benchmark step failed: %s\n", e.what());
        }
        (void)!::write(fds[1], figures.data(), sizeof figures);
        ::_exit(0);
    }
    ::close(fds[1]);
    Figures figures{-1, -1, -1};
    const bool complete = ::read(fds[0], figures.data(), sizeof figures) == sizeof figures;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    require(complete && figures[0] >= 0, "a benchmark step failed");
    return figures;
}

// What a reader does with a record: look at its fields.
std::int64_t touch(const Value& record) {
    const Value* size = record.find("size");
    const Value* path = record.find("path");
    return (size ? size->as<std::int64_t>() : 0) +
           (path ? std::int64_t(path->as<std::string>().size()) : 0);
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    BoxStore::setLogSink([](const std::string&) {});

    const std::vector<Record> records = makeRecords(count, 0);
    std::vector<Value> values;
    values.reserve(records.size());
    std::int64_t expectedTouch = 0;
    for (const Record& r : records) {
        values.push_back(toValue(r));
        expectedTouch += touch(values.back());
    }

    Best puts;
    Best open;
    Best read;
    Best openAndRead;
    Best compaction;
    double visitAll = 1e300;
    for (int round = 0; round < rounds; ++round) {
        // Puts, then open + read all, on the store the puts left behind.
        {
            TempDir dir;
            puts.box =
                std::min(puts.box, inChild([&] {
                             BoxStore store(dir.path());
                             auto box = store.openBox("recent_documents", ValueType::Map);
                             return Figures{millisecondsOf([&] {
                                                for (std::size_t i = 0; i < records.size(); ++i) {
                                                    box->put(records[i].id, values[i]);
                                                }
                                            }),
                                            0, 0};
                         })[0]);
            const Figures figures = inChild([&] {
                std::shared_ptr<Box> box;
                std::unique_ptr<BoxStore> store;
                const double openMs = millisecondsOf([&] {
                    store = std::make_unique<BoxStore>(dir.path());
                    box = store->openBox("recent_documents", ValueType::Map);
                });
                std::vector<Value> all;
                std::int64_t touched = 0;
                const double readMs = millisecondsOf([&] {
                    all = box->values();
                    for (const Value& record : all) {
                        touched += touch(record);
                    }
                });
                require(all.size() == records.size() && touched == expectedTouch,
                        "box store read back something else");
                // For reference: visiting every record in place, without keeping them.
                std::size_t seen = 0;
                const double visitMs = millisecondsOf([&] {
                    box->forEach([&](const Key&, const Value& record) {
                        touched += touch(record);
                        ++seen;
                    });
                });
                require(seen == records.size(), "forEach lost records");
                return Figures{openMs, readMs, visitMs};
            });
            open.box = std::min(open.box, figures[0]);
            read.box = std::min(read.box, figures[1]);
            openAndRead.box = std::min(openAndRead.box, figures[0] + figures[1]);
            visitAll = std::min(visitAll, figures[2]);
        }
        {
            TempDir dir;
            const std::string file = dir.path() + "/recent.db";
            puts.sqlite = std::min(puts.sqlite, inChild([&] {
                                       SqliteStore db(file);
                                       return Figures{millisecondsOf([&] {
                                                          for (const Record& r : records) {
                                                              db.put(r);
                                                          }
                                                      }),
                                                      0, 0};
                                   })[0]);
            const Figures figures = inChild([&] {
                std::unique_ptr<SqliteStore> db;
                const double openMs = millisecondsOf([&] {
                    db = std::make_unique<SqliteStore>(file);
                    db->prepareSelect();
                });
                std::vector<Value> all;
                std::int64_t touched = 0;
                const double readMs = millisecondsOf([&] {
                    all = db->readAll();
                    for (const Value& record : all) {
                        touched += touch(record);
                    }
                });
                require(all.size() == records.size() && touched == expectedTouch,
                        "SQLite read back something else");
                return Figures{openMs, readMs, 0};
            });
            open.sqlite = std::min(open.sqlite, figures[0]);
            read.sqlite = std::min(read.sqlite, figures[1]);
            openAndRead.sqlite = std::min(openAndRead.sqlite, figures[0] + figures[1]);
        }

        // Compaction of a store of which half the records are dead.
        {
            TempDir dir;
            const int half = count / 2;
            std::vector<std::pair<Key, Value>> older;
            std::vector<std::pair<Key, Value>> newer;
            const std::vector<Record> next = makeRecords(half, 1);
            for (int i = 0; i < half; ++i) {
                older.emplace_back(records[i].id, values[i]);
                newer.emplace_back(next[i].id, toValue(next[i]));
            }
            // Written as two boxes and joined, so that no write compacts on the way.
            {
                BoxStore store(dir.path());
                store.openBox("older")->putAll(older);
                store.openBox("newer")->putAll(newer);
            }
            {
                std::ofstream joined(dir.path() + "/half_dead.box", std::ios::binary);
                for (const char* part : {"/older.box", "/newer.box"}) {
                    std::ifstream in(dir.path() + part, std::ios::binary);
                    joined << in.rdbuf();
                }
            }
            compaction.box = std::min(
                compaction.box, inChild([&] {
                    BoxStore store(dir.path());
                    auto box = store.openBox("half_dead");
                    require(box->deletedEntries() == std::size_t(half),
                            "expected half dead frames");
                    const double ms = millisecondsOf([&] { box->compact(); });
                    require(box->length() == std::size_t(half) && box->deletedEntries() == 0,
                            "compaction lost entries");
                    return Figures{ms, 0, 0};
                })[0]);
        }
        {
            TempDir dir;
            const std::string file = dir.path() + "/half_dead.db";
            {
                SqliteStore db(file);
                db.exec("BEGIN");
                for (const Record& r : records) {
                    db.put(r);
                }
                db.exec("COMMIT");
                db.exec("DELETE FROM recent WHERE rowid % 2 = 0");
            }
            compaction.sqlite =
                std::min(compaction.sqlite, inChild([&] {
                             SqliteStore db(file);
                             return Figures{millisecondsOf([&] { db.exec("VACUUM"); }), 0, 0};
                         })[0]);
        }
    }

    std::printf("# %d records, best of %d rounds, each step in a fresh process\n", count, rounds);
    printMs("boxstore_puts_ms", puts.box);
    printMs("sqlite_puts_ms", puts.sqlite);
    printMs("boxstore_open_ms", open.box);
    printMs("boxstore_read_all_ms", read.box);
    printMs("boxstore_visit_all_ms", visitAll);
    printMs("sqlite_open_ms", open.sqlite);
    printMs("sqlite_read_all_ms", read.sqlite);
    printMs("boxstore_compaction_ms", compaction.box);
    printMs("sqlite_vacuum_ms", compaction.sqlite);
    printRatio("boxstore_puts", puts, "0.333");
    printRatio("boxstore_open", open, nullptr);
    printRatio("boxstore_read_all", read, nullptr);
    printRatio("boxstore_open_and_read_all", openAndRead, "1.0");
    printRatio("boxstore_compaction", compaction, nullptr);
    return 0;
}
