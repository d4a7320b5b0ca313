#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "boxstore/box_store.h"
#include "boxstore/frame_codec.h"
#include "boxtool/box_tool.h"
#include "boxtool/json_reader.h"

namespace boxtool {
namespace {

using boxstore::BoxStore;
using boxstore::Key;
using boxstore::Value;

class BoxToolTest : public ::testing::Test {
protected:
    BoxToolTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "boxtool-XXXXXX").string();
        m_dir = ::mkdtemp(pattern.data());
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    ~BoxToolTest() override { std::filesystem::remove_all(m_dir); }

    int run(const std::vector<std::string>& args) {
        m_out.str("");
        m_err.str("");
        BoxTool tool(m_out, m_err);
        return tool.run(args);
    }
    std::string file(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(BoxToolTest, DumpPrintsEveryLiveEntryInKeyOrder) {
    {
        BoxStore store(m_dir);
        auto box = store.openBox("settings");
        box->put("themeMode", 2);
        box->put("b", Value(boxstore::Map{{Value("z"), Value(1)}, {Value("a"), Value(0.5)}}));
        box->put(7, Value(boxstore::Map{{Value(1), Value("one")}}));
        box->put("bytes", Value(boxstore::Bytes{'h', 'i'}));
        box->put("when", Value(boxstore::DateTime{1700000000123, true, false}));
        box->put("local", Value(boxstore::DateTime{0, false, false}));
        box->put("big", Value(boxstore::BigInt{"-123456789012345678901234567890"}));
        box->put("list", Value(boxstore::List{Value(), Value(true), Value(1.0), Value("q\"")}));
        box->put("ints", Value(boxstore::IntList{1, 2}));
        box->put("nan", Value(std::nan("")));
        box->put("gone", 1);
        box->remove("gone");
    }
    ASSERT_EQ(run({"dump", file("settings.box")}), 0) << m_err.str();
    EXPECT_EQ(m_out.str(),
              "{\"key\": 7, \"value\": [[1, \"one\"]]}\n"
              "{\"key\": \"b\", \"value\": {\"z\": 1, \"a\": 0.5}}\n"
              "{\"key\": \"big\", \"value\": \"-123456789012345678901234567890\"}\n"
              "{\"key\": \"bytes\", \"value\": \"aGk=\"}\n"
              "{\"key\": \"ints\", \"value\": [1, 2]}\n"
              "{\"key\": \"list\", \"value\": [null, true, 1.0, \"q\\\"\"]}\n"
              "{\"key\": \"local\", \"value\": \"1970-01-01T00:00:00.000Z\"}\n"
              "{\"key\": \"nan\", \"value\": \"NaN\"}\n"
              "{\"key\": \"themeMode\", \"value\": 2}\n"
              "{\"key\": \"when\", \"value\": \"2023-11-14T22:13:20.123Z\"}\n");
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(BoxToolTest, PutStoresJsonAndDumpShowsIt) {
    ASSERT_EQ(run({"put", m_dir, "notes", "note_1",
                   R"({"id": "note_1", "pageNumber": 3, "ratio": 2.50, "tags": ["a", 1],
                       "nested": {"ok": true, "none": null}, "text": "caf\u00e9 \ud83d\ude00"})"}),
              0)
        << m_err.str();
    BoxStore store(m_dir);
    const Value stored = store.openBox("notes")->get("note_1");
    const Value expected(boxstore::Map{
        {Value("id"), Value("note_1")},
        {Value("pageNumber"), Value(3)},
        {Value("ratio"), Value(2.5)},
        {Value("tags"), Value(boxstore::List{Value("a"), Value(1)})},
        {Value("nested"),
         Value(boxstore::Map{{Value("ok"), Value(true)}, {Value("none"), Value()}})},
        {Value("text"), Value("caf\xC3\xA9 \xF0\x9F\x98\x80")},
    });
    EXPECT_EQ(stored, expected);
}

TEST_F(BoxToolTest, KeyArgumentRules) {
    struct Case {
        std::string argument;
        Key expected;
    };
    const Case cases[] = {
        {"123", Key(123)},
        {"\"123\"", Key("123")},
        {"abc", Key("abc")},
        {"-5", Key("-5")},
        {"12a", Key("12a")},
        {"\"\"", Key("")},
        {"99999999999999999999999", Key(std::numeric_limits<std::int64_t>::max())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(BoxTool::parseKey(c.argument), c.expected);
    }
}

TEST_F(BoxToolTest, RefusalsArePrintedAsTheStoreWordsThem) {
    EXPECT_EQ(run({"put", m_dir, "box", std::string(256, 'k'), "1"}), BoxTool::kFailed);
    EXPECT_NE(m_err.str().find("Text keys must be at most 255 bytes in UTF-8."), std::string::npos)
        << m_err.str();
    EXPECT_EQ(run({"put", m_dir, "box", "4294967296", "1"}), BoxTool::kFailed);
    EXPECT_NE(m_err.str().find("Integer keys must be in 0..4294967295."), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(file("box.box")), 0u) << "nothing written";

    EXPECT_EQ(run({"put", m_dir, "box", "k", "{\"a\": }"}), BoxTool::kFailed);
    EXPECT_NE(m_err.str().find("Invalid JSON at offset 6"), std::string::npos) << m_err.str();

    // A box that another holder has open is refused with the store's message.
    BoxStore holder(m_dir);
    holder.openBox("held");
    EXPECT_EQ(run({"dump", file("held.box")}), BoxTool::kFailed);
    EXPECT_EQ(m_err.str(), "Cannot open box \"held\": it is already open in another process.\n");
    EXPECT_EQ(run({"compact", m_dir, "held"}), BoxTool::kFailed);

    EXPECT_EQ(run({"dump", file("missing.box")}), BoxTool::kFailed);
    EXPECT_FALSE(std::filesystem::exists(file("missing.box"))) << "dump creates nothing";
    EXPECT_EQ(run({"dump", file("notes.txt")}), BoxTool::kFailed);
    EXPECT_EQ(run({"frobnicate"}), BoxTool::kUsage);
    EXPECT_NE(m_err.str().find("Usage:"), std::string::npos);
}

TEST_F(BoxToolTest, DumpReportsRecoveryOnStandardError) {
    {
        BoxStore store(m_dir);
        store.openBox("box")->put(1, "one");
    }
    std::ofstream(file("box.box"), std::ios::app) << "torn";
    ASSERT_EQ(run({"dump", file("box.box")}), 0);
    EXPECT_EQ(m_out.str(), "{\"key\": 1, \"value\": \"one\"}\n");
    EXPECT_EQ(m_err.str(), "Recovering corrupted box.\n");
}

TEST_F(BoxToolTest, CompactDropsDeadFrames) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(run({"put", m_dir, "box", "k", std::to_string(i)}), 0);
    }
    const auto before = std::filesystem::file_size(file("box.box"));
    ASSERT_EQ(run({"compact", m_dir, "box"}), 0) << m_err.str();
    EXPECT_EQ(std::filesystem::file_size(file("box.box")), before / 5);
    EXPECT_EQ(m_out.str(), "Compacted box \"box\": 1 entries, 4 dead frames dropped, " +
                               std::to_string(before) + " -> " + std::to_string(before / 5) +
                               " bytes.\n");
    ASSERT_EQ(run({"dump", file("box.box")}), 0);
    EXPECT_EQ(m_out.str(), "{\"key\": \"k\", \"value\": 4}\n");
}

// The 61st dead frame makes the put compact. A folder under the compaction file's name makes
// that compaction fail for any user, root included.
TEST_F(BoxToolTest, PutReportsACompactionThatFailed) {
    struct Case {
        const char* name;
        bool blockCompaction;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"compaction runs", false, BoxTool::kOk, ""},
        {"compaction blocked", true, BoxTool::kFailed,
         "The value is stored, but the compaction after it failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file("box.box"));
        std::filesystem::remove_all(file("box.boxc"));
        {
            BoxStore store(m_dir);
            auto box = store.openBox("box");
            for (int i = 0; i <= 60; ++i) {
                box->put("k", i);
            }
            ASSERT_EQ(box->deletedEntries(), 60u);
        }
        if (c.blockCompaction) {
            std::filesystem::create_directory(file("box.boxc"));
        }
        const auto before = std::filesystem::file_size(file("box.box"));
        EXPECT_EQ(run({"put", m_dir, "box", "k", "100"}), c.exitCode);
        if (c.message[0] == '\0') {
            EXPECT_EQ(m_err.str(), "");
            EXPECT_LT(std::filesystem::file_size(file("box.box")), before);
        } else {
            EXPECT_NE(m_err.str().find(c.message), std::string::npos) << m_err.str();
            EXPECT_GT(std::filesystem::file_size(file("box.box")), before);
        }
        ASSERT_EQ(run({"dump", file("box.box")}), 0) << m_err.str();
        EXPECT_EQ(m_out.str(), "{\"key\": \"k\", \"value\": 100}\n");
    }
}

// The damaged frame's offset is where the file can be cut to keep every entry before it.
TEST_F(BoxToolTest, DumpOfADamagedBoxSaysWhereTheDamageStarts) {
    {
        BoxStore store(m_dir);
        store.openBox("box")->put("a", 1);
    }
    const auto good = std::filesystem::file_size(file("box.box"));
    {
        // Key "b" with the unknown type id 99, under a correct checksum.
        std::vector<unsigned char> frame = {0, 0, 0, 0, 1, 1, 'b', 99};
        frame[0] = static_cast<unsigned char>(frame.size() + 4);
        const std::uint32_t crc = boxstore::frameChecksum(frame.data(), frame.size());
        for (int i = 0; i < 4; ++i) {
            frame.push_back(static_cast<unsigned char>(crc >> (8 * i)));
        }
        std::ofstream out(file("box.box"), std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(frame.data()), static_cast<long>(frame.size()));
    }
    EXPECT_EQ(run({"dump", file("box.box")}), BoxTool::kFailed);
    EXPECT_EQ(m_err.str(),
              "Cannot read, unknown typeId: 99. Did you forget to register an adapter? (the "
              "damaged frame starts at byte " +
                  std::to_string(good) + " of " + file("box.box") + ")\n");
    std::filesystem::resize_file(file("box.box"), good);
    ASSERT_EQ(run({"dump", file("box.box")}), 0) << m_err.str();
    EXPECT_EQ(m_out.str(), "{\"key\": \"a\", \"value\": 1}\n");
}

TEST_F(BoxToolTest, HelpDocumentsTheChoices) {
    ASSERT_EQ(run({"--help"}), 0);
    for (const char* part : {"base64", "[key, value] pairs", "ISO 8601", "decimal text",
                             "integer key", "double quotes"}) {
        EXPECT_NE(m_out.str().find(part), std::string::npos) << part;
    }
}

TEST(JsonReaderTest, RejectsMalformedDocuments) {
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "tru", "01x", "\"\\x\"", "\"\\ud800\"",
                            "1 2", "-", "1.", "1e"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(JsonReader::parse(bad), JsonError);
    }
    EXPECT_EQ(JsonReader::parse(" -0.5e1 "), Value(-5.0));
    EXPECT_EQ(JsonReader::parse("9223372036854775807"),
              Value(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(JsonReader::parse("9223372036854775808"), Value(9223372036854775808.0));
}

}  // namespace
}  // namespace boxtool

namespace boxtool {
namespace {

// A box written here is read by a separate process (the boxtool program) and gives the same
// entries as a read in this process.
TEST(BoxToolProcessTest, AFreshProcessReadsTheSameEntries) {
    const std::string program = std::string(VELMORA_BINARY_DIR) + "/src/boxtool/boxtool";
    if (!std::filesystem::exists(program)) {
        GTEST_SKIP() << "boxtool is not built";
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "boxtool-proc-XXXXXX").string();
    const std::string dir = ::mkdtemp(pattern.data());
    {
        boxstore::BoxStore store(dir);
        auto box = store.openBox("records", boxstore::ValueType::Map);
        boxstore::Map record{{"id", "/docs/é.pdf"}, {"size", 42}, {"ratio", 0.5},
                             {"tags", boxstore::TextList{"a", "b"}}, {"none", nullptr}};
        box->put("/docs/é.pdf", record);
        box->put(7, boxstore::Map{{"n", std::int64_t{1} << 40}});
        box->put("gone", boxstore::Map{});
        box->remove("gone");
    }
    const std::string file = dir + "/records" + boxstore::kDataFileExtension;
    std::ostringstream inProcess;
    std::ostringstream errors;
    ASSERT_EQ(BoxTool(inProcess, errors).dump(file), BoxTool::kOk) << errors.str();

    std::string fromProcess;
    FILE* pipe = ::popen(("TZ=UTC '" + program + "' dump '" + file + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        fromProcess.append(buffer, read);
    }
    EXPECT_EQ(::pclose(pipe), 0);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(fromProcess, inProcess.str());
    EXPECT_NE(fromProcess.find("\"key\": 7"), std::string::npos) << fromProcess;
    EXPECT_EQ(fromProcess.find("gone"), std::string::npos) << fromProcess;
}

}  // namespace
}  // namespace boxtool
