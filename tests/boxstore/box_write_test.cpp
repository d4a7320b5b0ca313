// Writes, reads and the store's bookkeeping, checked in memory, on disk and after a reopen.
#include <gtest/gtest.h>

#include <functional>

#include "box_test_support.h"
#include "boxstore/box_store_error.h"

namespace boxstore {
namespace {

using test::ByteVector;

class BoxWriteTest : public ::testing::Test {
protected:
    BoxWriteTest() : m_store(std::make_unique<BoxStore>(m_dir.path())) {
        m_box = m_store->openBox("box");
    }
    std::size_t fileSize() const { return test::readFile(m_box->dataFilePath()).size(); }
    std::shared_ptr<Box> reopen() {
        m_box.reset();
        m_store = std::make_unique<BoxStore>(m_dir.path());  // the old one closes its boxes
        m_box = m_store->openBox("box");
        return m_box;
    }

    test::TempDir m_dir;
    std::unique_ptr<BoxStore> m_store;
    std::shared_ptr<Box> m_box;
};

std::vector<std::pair<Key, Value>> everyKindOfValue() {
    return {
        {0, Value()},
        {1, Value(42)},
        {2, Value(-7.25)},
        {3, Value(true)},
        {4, Value("text with ü and \xF0\x9F\x98\x80")},
        {5, Value(Bytes{0, 1, 254, 255})},
        {6, Value(IntList{1, -2, 3})},
        {7, Value(DoubleList{0.1, -0.0})},
        {8, Value(BoolList{true, false, true})},
        {9, Value(TextList{"x", "", "yz"})},
        {10, Value(List{Value(), Value(1), Value("a"), Value(List{Value(false)})})},
        {11, Value(Map{{Value("b"), Value(2)}, {Value("a"), Value(1)}, {Value(3), Value()}})},
        {12, Value(BoxReferences{"other", {Key(7), Key("seven")}})},
        {13, Value(DateTime{1700000000123, true, false})},
        {14, Value(DateTime{-86400001, false, false})},
        {15, Value(DateTime{5, false, true})},
        {16, Value(BigInt{"-123456789012345678901234567890"})},
        {"empty", Value(TextList{})},
        {"record", Value(Map{{Value("id"), Value("/docs/a.pdf")},
                             {Value("size"), Value(1024)},
                             {Value("modifiedDate"), Value(1700000000000)}})},
    };
}

TEST_F(BoxWriteTest, EveryKindOfValueSurvivesAReopenByteForByte) {
    const auto entries = everyKindOfValue();
    for (const auto& [key, value] : entries) {
        m_box->put(key, value);
    }
    const ByteVector written = test::readFile(m_box->dataFilePath());

    auto box = reopen();
    EXPECT_EQ(box->toMap(), entries);
    // Writing what was read gives the very same bytes.
    auto copy = m_store->openBox("copy");
    for (const auto& [key, value] : box->toMap()) {
        copy->put(key, value);
    }
    EXPECT_EQ(test::readFile(copy->dataFilePath()), written);
}

TEST_F(BoxWriteTest, NullIsStoredAsAValue) {
    m_box->put("n", Value());
    const ByteVector bytes = test::readFile(m_box->dataFilePath());
    ASSERT_EQ(bytes.size(), 4u + 3u + 1u + 4u);
    EXPECT_EQ(bytes[7], 0) << "value type byte 0";
    EXPECT_TRUE(m_box->containsKey("n"));
    EXPECT_TRUE(m_box->get("n", 5).isNull());
    EXPECT_TRUE(reopen()->containsKey("n"));
    EXPECT_EQ(m_box->get("absent", 5), Value(5));
}

TEST_F(BoxWriteTest, LargeIntegersComeBackTruncatedToDoublePrecision) {
    const std::int64_t twoTo53 = std::int64_t{1} << 53;
    std::vector<Value> events;
    m_box->watch("big", [&](const ChangeEvent& e) { events.push_back(e.value); });
    m_box->put("big", twoTo53 + 1);
    // Reads return the value as stored, before and after a reopen alike.
    EXPECT_EQ(m_box->get("big"), Value(twoTo53));
    EXPECT_EQ(events, std::vector<Value>{Value(twoTo53)});
    EXPECT_EQ(reopen()->get("big"), Value(twoTo53));
}

TEST_F(BoxWriteTest, UnstorableKeysAreRefusedAndNothingIsWritten) {
    m_box->put("keep", 1);
    const std::size_t size = fileSize();
    int events = 0;
    m_box->watch("fine", [&](const ChangeEvent&) { ++events; });

    struct Case {
        const char* name;
        Key key;
        std::string messagePart;
    };
    std::string accents;
    for (int i = 0; i < 128; ++i) {
        accents += "\xC3\xA9";  // 128 characters, 256 bytes
    }
    const Case cases[] = {
        {"negative", Key(-1), "Integer keys must be in 0..4294967295."},
        {"above 32 bits", Key(std::int64_t{4294967296}), "Integer keys must be in 0..4294967295."},
        {"256 ASCII bytes", Key(std::string(256, 'p')),
         "Text keys must be at most 255 bytes in UTF-8."},
        {"128 characters in 256 bytes", Key(accents), "at most 255 bytes in UTF-8."},
        {"malformed", Key(std::string("a\xff")), "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& write : std::vector<std::function<void()>>{
                 [&] { m_box->put(c.key, 2); },
                 [&] {
                     m_box->putAll({{"fine", 3}, {c.key, 2}});
                 },
             }) {
            try {
                write();
                ADD_FAILURE() << "write accepted";
            } catch (const BoxStoreError& e) {
                EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
            }
            EXPECT_EQ(fileSize(), size);
            EXPECT_FALSE(m_box->containsKey("fine"));
            EXPECT_EQ(m_box->length(), 1u);
        }
        EXPECT_TRUE(m_box->get(c.key).isNull());  // reads just find nothing
        EXPECT_NO_THROW(m_box->remove(c.key));
        EXPECT_NO_THROW(m_box->deleteAll({c.key}));
        EXPECT_EQ(fileSize(), size);
    }
    EXPECT_EQ(events, 0);
    // The limits themselves are storable.
    m_box->put(std::int64_t{4294967295}, 1);
    m_box->put(std::string(255, 'p'), 1);
    EXPECT_EQ(reopen()->length(), 3u);
}

TEST_F(BoxWriteTest, DeletesWriteOnlyForLiveKeys) {
    m_box->put(1, "one");
    m_box->put("x", "ex");
    const std::size_t size = fileSize();

    m_box->remove(99);
    m_box->deleteAll({98, "nope"});
    EXPECT_EQ(fileSize(), size) << "nothing live, nothing written";
    EXPECT_EQ(m_box->deletedEntries(), 0u);

    m_box->deleteAll({1, 99, 1, "x"});
    EXPECT_EQ(fileSize(), size + 13 + 11) << "one deletion frame per live key, each once";
    EXPECT_TRUE(m_box->isEmpty());
    EXPECT_EQ(m_box->deletedEntries(), 2u);
    EXPECT_TRUE(reopen()->isEmpty());
    EXPECT_EQ(m_box->deletedEntries(), 2u);
}

TEST_F(BoxWriteTest, PutAllWritesItsFramesInOrder) {
    m_box->putAll({{"a", 1}, {"b", 2}, {"a", 3}});
    EXPECT_EQ(m_box->get("a"), Value(3));
    EXPECT_EQ(m_box->deletedEntries(), 1u);
    const auto box = reopen();
    EXPECT_EQ(box->toMap(), (std::vector<std::pair<Key, Value>>{{"a", 3}, {"b", 2}}));
    EXPECT_EQ(box->deletedEntries(), 1u);
}

TEST_F(BoxWriteTest, ClearEmptiesTheFile) {
    m_box->putAll({{1, 1}, {2, 2}, {1, 3}});
    EXPECT_EQ(m_box->clear(), 2u);
    EXPECT_EQ(fileSize(), 0u);
    EXPECT_EQ(m_box->deletedEntries(), 0u);
    EXPECT_TRUE(m_box->isEmpty());
    m_box->put(5, 5);
    EXPECT_EQ(reopen()->keys(), std::vector<Key>{5});
}

TEST_F(BoxWriteTest, ClosedBoxRefusesEveryOperation) {
    m_box->put(1, 1);
    m_box->close();
    m_box->close();  // a second close does nothing
    EXPECT_FALSE(m_box->isOpen());
    EXPECT_FALSE(m_store->isBoxOpen("box"));
    EXPECT_FALSE(test::exists(m_dir.file("box.lock")));
    const std::vector<std::function<void()>> operations{
        [&] { m_box->get(1); },
        [&] { m_box->containsKey(1); },
        [&] { m_box->length(); },
        [&] { m_box->keys(); },
        [&] { m_box->values(); },
        [&] { m_box->toMap(); },
        [&] { m_box->forEach([](const Key&, const Value&) {}); },
        [&] { m_box->put(1, 2); },
        [&] { m_box->putAll({}); },
        [&] { m_box->remove(1); },
        [&] { m_box->deleteAll({1}); },
        [&] { m_box->clear(); },
        [&] { m_box->compact(); },
        [&] { m_box->watch(1, [](const ChangeEvent&) {}); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(i);
        try {
            operations[i]();
            ADD_FAILURE() << "operation accepted";
        } catch (const BoxStoreError& e) {
            EXPECT_STREQ(e.what(), "Box has already been closed.");
        }
    }
    EXPECT_EQ(reopen()->get(1), Value(1));
}

TEST(BoxStoreTest, NamesTypesAndRegistration) {
    test::TempDir dir;
    BoxStore store(dir.path());
    auto box = store.openBox("Settings", ValueType::Map);
    EXPECT_EQ(box->name(), "settings");
    EXPECT_EQ(store.openBox("SETTINGS", ValueType::Map), box);
    EXPECT_TRUE(store.isBoxOpen("settings"));
    EXPECT_EQ(store.box("Settings"), box);
    try {
        store.openBox("settings", ValueType::Integer);
        ADD_FAILURE();
    } catch (const BoxStoreError& e) {
        EXPECT_STREQ(
            e.what(),
            "The box \"settings\" is already open and of type Box<Map<dynamic, dynamic>>.");
    }
    EXPECT_THROW(store.box("never"), BoxStoreError);
    EXPECT_THROW(store.openBox("../escape"), BoxStoreError);
    EXPECT_FALSE(test::exists(dir.file("../escape.box")));

    store.closeBox("settings");
    EXPECT_FALSE(box->isOpen());
    EXPECT_FALSE(store.isBoxOpen("settings"));
    auto again = store.openBox("settings", ValueType::Integer);
    EXPECT_NE(again, box);
    EXPECT_EQ(again->valueType(), ValueType::Integer);
}

}  // namespace
}  // namespace boxstore
