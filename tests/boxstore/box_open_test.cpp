// Opening a box: replay of the data file, recovery of a bad tail, refusal of undecodable frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

#include "box_test_support.h"
#include "boxstore/box_replay.h"
#include "boxstore/box_store_error.h"

namespace boxstore {
namespace {

using test::ByteVector;
using test::frameAround;

class BoxOpenTest : public ::testing::Test {
protected:
    std::string dataFile() const { return m_dir.file("box.box"); }

    // Writes entries 1..count ("v1", "v2", ...) through the store; returns the frame sizes.
    std::vector<std::size_t> writeEntries(int count) {
        std::vector<std::size_t> sizes;
        BoxStore store(m_dir.path());
        auto box = store.openBox("box");
        std::size_t before = 0;
        for (int i = 1; i <= count; ++i) {
            box->put(i, "v" + std::to_string(i));
            const std::size_t now = test::readFile(dataFile()).size();
            sizes.push_back(now - before);
            before = now;
        }
        return sizes;
    }

    test::TempDir m_dir;
    test::LogCapture m_log;
};

TEST_F(BoxOpenTest, TornLastFrameIsCutOff) {
    const std::vector<std::size_t> sizes = writeEntries(3);
    const ByteVector full = test::readFile(dataFile());
    const std::size_t keep = sizes[0] + sizes[1];
    // Torn at various points of the last frame: inside its length field, its body, its checksum.
    for (std::size_t torn : {std::size_t{1}, std::size_t{3}, std::size_t{5}, sizes[2] - 1}) {
        SCOPED_TRACE(torn);
        test::writeFile(dataFile(), ByteVector(full.begin(), full.begin() + keep + torn));
        BoxStore store(m_dir.path());
        auto box = store.openBox("box");
        EXPECT_EQ(box->keys(), (std::vector<Key>{1, 2}));
        EXPECT_EQ(test::readFile(dataFile()).size(), keep);
        ASSERT_FALSE(m_log.lines().empty());
        EXPECT_EQ(m_log.lines().back(), "Recovering corrupted box.");
        // The next append lands right after the last good frame and survives a reopen.
        box->put(9, "nine");
        store.closeAll();
        BoxStore again(m_dir.path());
        EXPECT_EQ(again.openBox("box")->keys(), (std::vector<Key>{1, 2, 9}));
    }
}

TEST_F(BoxOpenTest, FlippedBitLosesThatFrameAndEverythingAfter) {
    const std::vector<std::size_t> sizes = writeEntries(4);
    ByteVector bytes = test::readFile(dataFile());
    const std::size_t secondFrame = sizes[0];
    bytes[secondFrame + 6] ^= 0x10;  // inside the second frame's body
    test::writeFile(dataFile(), bytes);

    BoxStore store(m_dir.path());
    auto box = store.openBox("box");
    EXPECT_EQ(box->keys(), (std::vector<Key>{1}));
    EXPECT_EQ(test::readFile(dataFile()).size(), secondFrame);
    EXPECT_EQ(m_log.lines(), (std::vector<std::string>{"Recovering corrupted box."}));
}

TEST_F(BoxOpenTest, LengthFieldsOutOfRangeStopReplay) {
    const ByteVector good = frameAround({0, 1, 0, 0, 0, 0});  // key 1 -> null
    struct Case {
        const char* name;
        ByteVector tail;
    };
    ByteVector tooLong = frameAround({0, 2, 0, 0, 0, 0});
    tooLong[0] = 200;  // claims more bytes than the file has
    const Case cases[] = {
        {"length below 8", {7, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"length zero", {0, 0, 0, 0}},
        {"length past the end", tooLong},
        {"fewer than four bytes", {9, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(dataFile(), test::concat({good, c.tail, good}));
        BoxStore store(m_dir.path());
        auto box = store.openBox("box");
        EXPECT_EQ(box->keys(), (std::vector<Key>{1}));
        EXPECT_EQ(test::readFile(dataFile()), good);
    }
}

TEST_F(BoxOpenTest, LargeDataFileReplaysAcrossReadChunks) {
    // Frames straddle the 1 MiB read chunks, and one frame is larger than a chunk.
    const std::string big(3 << 20, 'b');
    {
        BoxStore store(m_dir.path());
        auto box = store.openBox("box");
        std::vector<std::pair<Key, Value>> entries;
        for (int i = 0; i < 5000; ++i) {
            entries.emplace_back(i, std::string(300 + i % 7, char('a' + i % 26)));
        }
        box->putAll(entries);
        box->put("big", big);
        box->put("after", 1);
    }
    ByteVector bytes = test::readFile(dataFile());
    bytes.resize(bytes.size() - 2);  // and the last frame is torn
    test::writeFile(dataFile(), bytes);
    BoxStore store(m_dir.path());
    auto box = store.openBox("box");
    EXPECT_EQ(box->length(), 5001u);
    EXPECT_EQ(box->get(4999), Value(std::string(300 + 4999 % 7, char('a' + 4999 % 26))));
    EXPECT_EQ(box->get("big"), Value(big));
    EXPECT_FALSE(box->containsKey("after"));
    EXPECT_EQ(m_log.lines(), std::vector<std::string>{"Recovering corrupted box."});
}

TEST_F(BoxOpenTest, EmptyAndMissingDataFilesOpenEmpty) {
    {
        BoxStore store(m_dir.path() + "/new/sub/");  // created with its parents, "/" dropped
        auto box = store.openBox("Fresh");
        EXPECT_TRUE(box->isEmpty());
        EXPECT_EQ(box->dataFilePath(), m_dir.path() + "/new/sub/fresh.box");
        EXPECT_TRUE(test::exists(m_dir.path() + "/new/sub/fresh.box"));
        EXPECT_TRUE(test::exists(m_dir.path() + "/new/sub/fresh.lock"));
    }
    test::writeFile(dataFile(), {});
    BoxStore store(m_dir.path());
    EXPECT_EQ(store.openBox("box")->length(), 0u);
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(BoxOpenTest, ReplayCountsDeadFramesAndIgnoresTrailingValueBytes) {
    test::writeFile(dataFile(),
                    test::concat({
                        frameAround({0, 1, 0, 0, 0, 3, 1}),        // 1 -> true
                        frameAround({0, 1, 0, 0, 0, 3, 0, 9, 9}),  // 1 -> false (+2 spare bytes)
                        frameAround({0, 2, 0, 0, 0}),              // delete 2: not live
                        frameAround({1, 1, 'k', 0}),               // "k" -> null
                        frameAround({1, 1, 'k'}),                  // delete "k"
                    }));
    BoxStore store(m_dir.path());
    auto box = store.openBox("box");
    EXPECT_EQ(box->toMap(), (std::vector<std::pair<Key, Value>>{{1, false}}));
    EXPECT_EQ(box->deletedEntries(), 2u);
}

// Frames for keys in any order, stores and deletions mixed: every way of reading the file keeps
// each key's last frame, in key order, and counts the dead frames as replaying them one by one
// in file order would.
TEST_F(BoxOpenTest, ReplayKeepsEachKeysLastFrameAndCountsTheDeadOnes) {
    struct Op {
        Key key;
        std::optional<std::string> value;  // none: a deletion
    };
    const auto keyBytes = [](const Key& key) {
        ByteVector bytes;
        if (key.isInteger()) {
            bytes.push_back(0);
            test::appendU32(bytes, static_cast<std::uint32_t>(key.integer()));
        } else {
            bytes.push_back(1);
            bytes.push_back(static_cast<std::uint8_t>(key.text().size()));
            bytes.insert(bytes.end(), key.text().begin(), key.text().end());
        }
        return bytes;
    };
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string prefix = "/home/reader/Documents/Projects/folder_";
    struct Case {
        const char* name;
        std::vector<Op> ops;
    };
    std::vector<Case> cases = {
        {"store, replace, delete, store again",
         {{"k", "1"}, {"k", "2"}, {"k", std::nullopt}, {"k", "3"}}},
        {"deletions of keys never live, and twice",
         {{7, std::nullopt}, {"x", "1"}, {"x", std::nullopt}, {"x", std::nullopt}}},
        {"keys out of order, integers after texts",
         {{prefix + "2/b", "1"},
          {prefix + "10/a", "2"},
          {300, "3"},
          {prefix + "2/a", "4"},
          {5, "5"},
          {prefix + "2/b", "6"},
          {"", "7"},
          {0, "8"}}},
        {"UTF-16 order past a long shared prefix",
         {{prefix + replacement, "1"},
          {prefix + emoji, "2"},
          {prefix + "\xEE\x80\x80", "3"},
          {prefix, "4"},
          {prefix + std::string(1, '\0'), "5"},
          {prefix + emoji + "a", "6"}}},
    };
    // Many frames for few keys, so that equal keys meet in every part of the sort.
    std::mt19937 random(12345);
    Case generated{"generated", {}};
    for (int i = 0; i < 3000; ++i) {
        const int k = static_cast<int>(random() % 60);
        const Key key = k % 3 == 0 ? Key(k)
                                   : Key(prefix + std::to_string(k % 7) + "/" +
                                         (k % 2 ? emoji : replacement) + std::to_string(k));
        generated.ops.push_back(
            {key, random() % 4 == 0 ? std::nullopt : std::optional(std::to_string(i))});
    }
    cases.push_back(generated);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteVector bytes;
        std::map<Key, std::string> live;
        std::size_t dead = 0;
        for (const Op& op : c.ops) {
            ByteVector body = keyBytes(op.key);
            if (op.value) {
                body.push_back(4);  // text
                test::appendU32(body, static_cast<std::uint32_t>(op.value->size()));
                body.insert(body.end(), op.value->begin(), op.value->end());
                dead += live.count(op.key);
                live[op.key] = *op.value;
            } else {
                dead += live.erase(op.key);
            }
            const ByteVector frame = frameAround(body);
            bytes.insert(bytes.end(), frame.begin(), frame.end());
        }
        std::vector<std::pair<Key, Value>> expected;
        for (const auto& [key, value] : live) {
            expected.emplace_back(key, value);
        }

        test::writeFile(dataFile(), bytes);
        {
            BoxStore store(m_dir.path());
            auto box = store.openBox("box");
            EXPECT_EQ(box->toMap(), expected);
            EXPECT_EQ(box->deletedEntries(), dead);
        }
        const ReplayResult chunked = replayFrames(std::span<const std::uint8_t>(bytes));
        std::vector<std::pair<Key, Value>> replayed;
        for (const auto& [key, entry] : chunked.index) {
            replayed.emplace_back(key, entry.value());
        }
        EXPECT_EQ(replayed, expected);
        EXPECT_EQ(chunked.deletedEntries, dead);
        EXPECT_EQ(chunked.validLength, bytes.size());
    }
}

TEST_F(BoxOpenTest, UndecodableFrameWithGoodChecksumFailsTheOpen) {
    struct Case {
        const char* name;
        ByteVector body;
        std::string message;
        bool rangeError = false;
    };
    const std::string overrun = "Not enough bytes available.";
    const Case cases[] = {
        {"key type 2", {2, 0, 0, 0, 0, 0}, "Unsupported key type. Frame might be corrupted."},
        {"value type 13",
         {0, 1, 0, 0, 0, 13},
         "Cannot read, unknown typeId: 13. Did you forget to register an adapter?"},
        {"value type 255",
         {0, 1, 0, 0, 0, 255},
         "Cannot read, unknown typeId: 255. Did you forget to register an adapter?"},
        {"nested unknown type",
         {0, 1, 0, 0, 0, 10, 1, 0, 0, 0, 19},
         "Cannot read, unknown typeId: 19. Did you forget to register an adapter?"},
        {"malformed key", {1, 1, 0xff}, "Malformed UTF-8 text. Frame might be corrupted."},
        {"overlong text value",
         {0, 1, 0, 0, 0, 4, 2, 0, 0, 0, 0xc0, 0x80},
         "Malformed UTF-8 text. Frame might be corrupted."},
        {"no key at all", {}, overrun, true},
        {"text key past the frame", {1, 5, 'a'}, overrun, true},
        {"text value past the frame", {0, 1, 0, 0, 0, 4, 0xff, 0, 0, 0, 'a'}, overrun, true},
        {"huge list count", {0, 1, 0, 0, 0, 10, 0xff, 0xff, 0xff, 0xff}, overrun, true},
        {"huge int list count", {0, 1, 0, 0, 0, 6, 0xff, 0xff, 0xff, 0xff}, overrun, true},
        {"huge map count", {0, 1, 0, 0, 0, 11, 0xff, 0xff, 0xff, 0x7f, 0, 0}, overrun, true},
        {"date-time without its zone byte",
         {0, 1, 0, 0, 0, 18, 0, 0, 0, 0, 0, 0, 0, 0},
         overrun,
         true},
        {"not-a-number integer",
         {0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xf8, 0x7f},
         "Cannot read, integer is not a finite number. Frame might be corrupted."},
        {"big integer with letters",
         {0, 1, 0, 0, 0, 17, 2, '1', 'x'},
         "Cannot read, big integer is not a decimal integer."},
    };
    // The error says which box and file hold the damage, and where, so start-up can name them.
    const auto expectNamesTheDamage = [this](const BoxStoreError& e) {
        EXPECT_TRUE(e.isDamagedData());
        EXPECT_EQ(e.damagedBox(), "box");
        EXPECT_EQ(e.damagedFile(), dataFile());
        EXPECT_EQ(e.damagedFrameOffset(),
                  static_cast<std::int64_t>(frameAround({0, 1, 0, 0, 0, 0}).size()));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ByteVector bytes =
            test::concat({frameAround({0, 1, 0, 0, 0, 0}), frameAround(c.body)});
        test::writeFile(dataFile(), bytes);
        BoxStore store(m_dir.path());
        try {
            store.openBox("box");
            ADD_FAILURE() << "open succeeded";
        } catch (const RangeError& e) {
            EXPECT_TRUE(c.rangeError);
            EXPECT_EQ(std::string(e.what()), c.message);
            expectNamesTheDamage(e);
        } catch (const BoxStoreError& e) {
            EXPECT_FALSE(c.rangeError);
            EXPECT_EQ(std::string(e.what()), c.message);
            expectNamesTheDamage(e);
        }
        EXPECT_FALSE(store.isBoxOpen("box"));
        EXPECT_FALSE(test::exists(m_dir.file("box.lock"))) << "a failed open releases its lock";
        EXPECT_EQ(test::readFile(dataFile()), bytes) << "the file is not cut back";
    }
    // The name is free again: once the file is fixed, the box opens.
    test::writeFile(dataFile(), frameAround({0, 1, 0, 0, 0, 0}));
    BoxStore store(m_dir.path());
    EXPECT_EQ(store.openBox("box")->length(), 1u);
}

TEST_F(BoxOpenTest, DeeplyNestedFrameFailsInsteadOfOverflowingTheStack) {
    ByteVector body{0, 1, 0, 0, 0};
    for (int i = 0; i < 100000; ++i) {
        body.insert(body.end(), {10, 1, 0, 0, 0});
    }
    body.push_back(0);
    test::writeFile(dataFile(), frameAround(body));
    BoxStore store(m_dir.path());
    EXPECT_THROW(store.openBox("box"), BoxStoreError);
}

}  // namespace
}  // namespace boxstore
