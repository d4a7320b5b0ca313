#include "box_tool.h"

#include <filesystem>
#include <limits>

#include "boxstore/box_store.h"
#include "boxstore/box_store_error.h"
#include "boxstore/compaction_failure.h"
#include "json_reader.h"
#include "json_writer.h"

namespace boxtool {

namespace fs = std::filesystem;
using namespace boxstore;

BoxTool::BoxTool(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {
    // "Recovering corrupted box." and the like must not mix with the JSON lines on `out`.
    BoxStore::setLogSink([this](const std::string& line) { m_err << line << '\n'; });
}

BoxTool::~BoxTool() {
    BoxStore::setLogSink(nullptr);
}

std::string BoxTool::helpText() {
    return R"(Usage:
  boxtool dump FILE                 print every live entry of a box file
  boxtool put DIR BOX KEY JSON      store a value under KEY in box BOX of folder DIR
  boxtool compact DIR BOX           compact box BOX of folder DIR
  boxtool --help                    show this text

Boxes are opened like the program opens them: a box that another process holds open is
refused, and a torn or damaged tail of a box file is cut off ("Recovering corrupted box.").
FILE is a data file such as DIR/settings.box; box names are lower case. A box with a record
that cannot be decoded is refused with the store's message and the byte at which the damaged
frame starts.

dump prints one JSON line per live entry, in key order (integer keys first, then texts by
UTF-16 code units):  {"key": KEY, "value": VALUE}
  integers              JSON integers
  real numbers          numbers that always show a fraction or exponent (1.0), so they stay
                        apart from integers; not-a-number and infinities as "NaN",
                        "Infinity" and "-Infinity"
  byte arrays           base64 text
  lists                 arrays
  maps                  objects in their stored order when every key is a text; otherwise
                        arrays of [key, value] pairs
  date-times            ISO 8601 text with milliseconds, "Z" for UTC, else the local offset
  big integers          their decimal text, as a JSON string
  box references        {"box": NAME, "keys": [...]}

put KEY:
  all digits (123)      an integer key (0..4294967295)
  in double quotes      a text key, the text inside the quotes ('"123"' is the text 123)
  anything else         a text key as written
Keys a frame cannot hold (integers beyond 4294967295, texts over 255 bytes of UTF-8) are
refused and nothing is written.

put JSON:
  null, true, false, strings      null, booleans, texts
  numbers                         integers when written without fraction or exponent and
                                  within 64 bits (stored as the store stores integers:
                                  exact up to 2^53), otherwise real numbers
  arrays                          lists
  objects                         maps with text keys, in the order written

A put that makes the box due for compaction compacts it, as the program does. When that
compaction fails the value is still stored, but put reports the failure and exits with 1.

Exit status: 0 done, 1 refused or failed (the store's or the JSON reader's message is printed
on standard error), 2 wrong usage.
)";
}

int BoxTool::fail(const std::string& message) {
    m_err << message << '\n';
    return kFailed;
}

int BoxTool::run(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        m_out << helpText();
        return kOk;
    }
    if (args.size() == 2 && args[0] == "dump") {
        return dump(args[1]);
    }
    if (args.size() == 5 && args[0] == "put") {
        return put(args[1], args[2], args[3], args[4]);
    }
    if (args.size() == 3 && args[0] == "compact") {
        return compact(args[1], args[2]);
    }
    m_err << helpText();
    return kUsage;
}

Key BoxTool::parseKey(const std::string& argument) {
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"') {
        return Key(argument.substr(1, argument.size() - 2));
    }
    const bool digits =
        !argument.empty() && argument.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
        return Key(argument);
    }
    // Too many digits for 64 bits is still an integer key: the store refuses it by its limit.
    std::int64_t value = 0;
    for (char c : argument) {
        if (value > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10) {
            return Key(std::numeric_limits<std::int64_t>::max());
        }
        value = value * 10 + (c - '0');
    }
    return Key(value);
}

int BoxTool::dump(const std::string& file) {
    const fs::path path(file);
    const std::string fileName = path.filename().string();
    const std::string extension = kDataFileExtension;
    if (fileName.size() <= extension.size() ||
        fileName.compare(fileName.size() - extension.size(), extension.size(), extension) != 0) {
        return fail("Not a box file (its name must end in " + extension + "): " + file);
    }
    const std::string name = fileName.substr(0, fileName.size() - extension.size());
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') {
            return fail("Box file names are lower case: " + file);
        }
    }
    std::error_code error;
    if (!fs::exists(path, error) && !fs::exists(file + "c", error)) {
        return fail("No such box file: " + file);
    }
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    try {
        BoxStore store(folder);
        auto box = store.openBox(name);
        box->forEach([&](const Key& key, const Value& value) {
            m_out << "{\"key\": " << JsonWriter::key(key)
                  << ", \"value\": " << JsonWriter::value(value) << "}\n";
        });
    } catch (const BoxStoreError& e) {
        if (e.isDamagedData()) {
            // Where the damage starts: the file cut there is a valid box of the entries before.
            return fail(std::string(e.what()) + " (the damaged frame starts at byte " +
                        std::to_string(e.damagedFrameOffset()) + " of " + file + ")");
        }
        return fail(e.what());
    }
    return kOk;
}

int BoxTool::put(const std::string& folder, const std::string& box, const std::string& key,
                 const std::string& json) {
    Value value;
    try {
        value = JsonReader::parse(json);
    } catch (const JsonError& e) {
        return fail(e.what());
    }
    try {
        BoxStore store(folder);
        auto opened = store.openBox(box);
        opened->put(parseKey(key), value);
        // The store keeps a write whose compaction failed, but a script must hear of it.
        const std::string compactionFailure = lastCompactionFailure(*opened);
        if (!compactionFailure.empty()) {
            return fail("The value is stored, but the compaction after it failed: " +
                        compactionFailure);
        }
    } catch (const BoxStoreError& e) {
        return fail(e.what());
    }
    return kOk;
}

int BoxTool::compact(const std::string& folder, const std::string& box) {
    try {
        BoxStore store(folder);
        auto opened = store.openBox(box);
        std::error_code error;
        const auto before = fs::file_size(opened->dataFilePath(), error);
        const std::size_t dead = opened->deletedEntries();
        opened->compact();
        const auto after = fs::file_size(opened->dataFilePath(), error);
        m_out << "Compacted box \"" << opened->name() << "\": " << opened->length() << " entries, "
              << dead << " dead frames dropped, " << before << " -> " << after << " bytes.\n";
    } catch (const BoxStoreError& e) {
        return fail(e.what());
    }
    return kOk;
}

}  // namespace boxtool
