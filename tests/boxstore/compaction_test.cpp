#include <gtest/gtest.h>

#include <filesystem>

#include "box_test_support.h"
#include "boxstore/box_store_error.h"

namespace boxstore {
namespace {

using test::ByteVector;

std::size_t fileSize(const std::shared_ptr<Box>& box) {
    return test::readFile(box->dataFilePath()).size();
}

TEST(Compaction, SixtyOneRewritesOfOneKeyLeaveASingleFrame) {
    test::TempDir dir;
    BoxStore store(dir.path());
    auto box = store.openBox("box");
    box->put("k", 0);
    const std::size_t frame = fileSize(box);
    for (int i = 1; i <= 60; ++i) {
        box->put("k", i);
    }
    EXPECT_EQ(box->deletedEntries(), 60u) << "60 dead frames never compact";
    EXPECT_EQ(fileSize(box), 61 * frame);
    box->put("k", 61);
    EXPECT_EQ(box->deletedEntries(), 0u);
    EXPECT_EQ(fileSize(box), frame);
    EXPECT_FALSE(test::exists(box->dataFilePath() + "c"));
    // Appends continue behind the compacted frame, and the box reads back whole.
    box->put("other", true);
    store.closeAll();
    BoxStore reopened(dir.path());
    auto again = reopened.openBox("box");
    EXPECT_EQ(again->get("k"), Value(61));
    EXPECT_EQ(again->get("other"), Value(true));
    EXPECT_EQ(again->deletedEntries(), 0u);
}

TEST(Compaction, RatioBoundaryBetween406And407LiveEntries) {
    struct Case {
        int live;
        bool compacts;
    };
    for (const Case c : {Case{406, true}, Case{407, false}}) {
        SCOPED_TRACE(c.live);
        test::TempDir dir;
        BoxStore store(dir.path());
        auto box = store.openBox("box");
        std::vector<std::pair<Key, Value>> entries;
        for (int i = 0; i < c.live; ++i) {
            entries.emplace_back(i, i);
        }
        box->putAll(entries);
        const std::size_t initial = fileSize(box);
        for (int i = 0; i < 61; ++i) {
            box->put(i, -i);
        }
        EXPECT_EQ(box->deletedEntries(), c.compacts ? 0u : 61u);
        EXPECT_EQ(fileSize(box), c.compacts ? initial : initial + 61 * 22);
        EXPECT_EQ(box->length(), std::size_t(c.live));
        EXPECT_EQ(box->get(60), Value(-60));
    }
}

TEST(Compaction, WithNoLiveEntriesAnyExcessCompacts) {
    test::TempDir dir;
    BoxStore store(dir.path());
    auto box = store.openBox("box");
    for (int i = 0; i < 61; ++i) {
        box->put(1, i);  // 60 dead, 1 live
    }
    box->remove(1);  // 61 dead, 0 live
    EXPECT_EQ(box->deletedEntries(), 0u);
    EXPECT_EQ(fileSize(box), 0u);
}

TEST(Compaction, KeepsLiveFramesUnchangedInTheirOldOrder) {
    test::TempDir dir;
    BoxStore store(dir.path());
    auto box = store.openBox("box");
    box->put("b", "first");
    box->put("a", Value(List{Value(1), Value()}));
    box->put("c", 3);
    const ByteVector original = test::readFile(box->dataFilePath());
    box->put("b", "second");
    box->put("dead", 1);
    box->remove("dead");
    const ByteVector before = test::readFile(box->dataFilePath());
    box->compact();
    // "a" and "c" keep their original bytes and order, followed by b's newer frame.
    const std::size_t bFrame = 4 + 3 + 5 + 5 + 4;
    ByteVector expected(original.begin() + bFrame, original.end());
    expected.insert(expected.end(), before.begin() + original.size(),
                    before.begin() + original.size() + 4 + 3 + 5 + 6 + 4);
    EXPECT_EQ(test::readFile(box->dataFilePath()), expected);
    EXPECT_EQ(box->deletedEntries(), 0u);
    box->put("d", 4);
    store.closeAll();
    BoxStore reopened(dir.path());
    EXPECT_EQ(reopened.openBox("box")->toMap(),
              (std::vector<std::pair<Key, Value>>{
                  {"a", Value(List{Value(1), Value()})}, {"b", "second"}, {"c", 3}, {"d", 4}}));
}

TEST(Compaction, LargeBoxesStreamThroughTheBuffers) {
    test::TempDir dir;
    BoxStore store(dir.path());
    auto box = store.openBox("box");
    const std::string bigText(100000, 'x');  // one frame larger than the 64000-byte buffer
    std::vector<std::pair<Key, Value>> entries;
    for (int i = 0; i < 3000; ++i) {
        entries.emplace_back(i, "value number " + std::to_string(i));
    }
    box->putAll(entries);
    box->put("big", bigText);
    std::vector<Key> odd;
    for (int i = 1; i < 3000; i += 2) {
        odd.push_back(i);
    }
    box->deleteAll(odd);  // compacts by the rule
    EXPECT_EQ(box->deletedEntries(), 0u);
    store.closeAll();
    BoxStore reopened(dir.path());
    auto again = reopened.openBox("box");
    EXPECT_EQ(again->length(), 1501u);
    EXPECT_EQ(again->get(2998), Value("value number 2998"));
    EXPECT_EQ(again->get("big"), Value(bigText));
    EXPECT_FALSE(again->containsKey(2999));
}

// A reopened box reads its values from the bytes it read at open: they stay readable through
// compactions, rewrites and another program cutting the file, and come back the same.
TEST(Compaction, ValuesReadAtOpenSurviveCompactionAndACutFile) {
    test::TempDir dir;
    const std::string bigText(3 << 20, 'y');  // an image of more than one huge page
    std::vector<std::pair<Key, Value>> expected;
    {
        BoxStore store(dir.path());
        auto box = store.openBox("box");
        for (int i = 0; i < 400; ++i) {
            expected.emplace_back(i, Value(Map{{Value("n"), Value(i)}, {Value("t"), Value("v")}}));
        }
        expected.emplace_back("big", bigText);
        box->putAll(expected);
    }
    BoxStore store(dir.path());
    auto box = store.openBox("box");
    EXPECT_EQ(box->toMap(), expected);
    for (int i = 0; i < 400; i += 2) {
        box->put(i, "rewritten");
        expected[static_cast<std::size_t>(i)].second = "rewritten";
    }
    EXPECT_LE(box->deletedEntries(), 60u);  // compacted by the rule on the way
    EXPECT_EQ(box->toMap(), expected);
    box->compact();
    std::filesystem::resize_file(box->dataFilePath(), 10);
    EXPECT_EQ(box->toMap(), expected);
    EXPECT_EQ(box->get("big"), Value(bigText));
}

TEST(Compaction, DataFileShorterThanTheIndexFailsAndLeavesItUntouched) {
    test::TempDir dir;
    BoxStore store(dir.path());
    auto box = store.openBox("box");
    box->put(1, "one");
    box->put(2, "two");
    box->put(1, "uno");
    const std::string path = box->dataFilePath();
    std::filesystem::resize_file(path, 20);  // someone else cut the file
    const ByteVector cut = test::readFile(path);
    try {
        box->compact();
        ADD_FAILURE() << "compaction succeeded";
    } catch (const BoxStoreError& e) {
        EXPECT_STREQ(e.what(), "Could not compact box: Unexpected EOF.");
    }
    EXPECT_EQ(test::readFile(path), cut);
    EXPECT_FALSE(test::exists(path + "c"));
    EXPECT_EQ(box->deletedEntries(), 1u);
}

TEST(Compaction, LeftoverCompactionFileIsDroppedOrRestored) {
    test::TempDir dir;
    const std::string data = dir.file("box.box");
    ByteVector withOne;
    ByteVector withTwo;
    {
        BoxStore store(dir.path());
        auto box = store.openBox("box");
        box->put(1, "one");
        withOne = test::readFile(data);
        box->put(2, "two");
        withTwo = test::readFile(data);
    }
    // Both present: a compaction was cut short before its rename; the data file wins.
    test::writeFile(data + "c", withOne);
    {
        test::LogCapture log;
        BoxStore store(dir.path());
        EXPECT_EQ(store.openBox("box")->length(), 2u);
        EXPECT_FALSE(test::exists(data + "c"));
        EXPECT_TRUE(log.lines().empty());
    }
    // Only the compaction file: its rename did not complete; it becomes the data file.
    std::filesystem::rename(data, data + "c");
    {
        test::LogCapture log;
        BoxStore store(dir.path());
        EXPECT_EQ(store.openBox("box")->length(), 2u);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Restoring compacted file."});
        EXPECT_FALSE(test::exists(data + "c"));
        EXPECT_EQ(test::readFile(data), withTwo);
    }
}

}  // namespace
}  // namespace boxstore
