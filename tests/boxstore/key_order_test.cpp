#include <gtest/gtest.h>

#include <algorithm>

#include "box_test_support.h"

namespace boxstore {
namespace {

std::vector<Key> sorted(std::vector<Key> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(KeyOrder, IntegersFirstThenTextsByUtf16CodeUnits) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::vector<Key> expected;
    };
    const std::string emoji = "\xF0\x9F\x98\x80";    // U+1F600, UTF-16 D83D DE00
    const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
    const std::string privateUse = "\xEE\x80\x80";   // U+E000
    const std::string hangul = "\xED\x9F\xBB";       // U+D7FB, below the surrogates
    const Case cases[] = {
        {"mixed", {"a", 300, "B", 5}, {5, 300, "B", "a"}},
        {"numeric not textual",
         {10, 9, std::int64_t{4294967295}, 0},
         {0, 9, 10, std::int64_t{4294967295}}},
        {"prefix first", {"ab", "a", ""}, {"", "a", "ab"}},
        // UTF-8 byte order would put U+FFFD and U+E000 first.
        {"surrogate pair before high BMP",
         {replacement, emoji, privateUse},
         {emoji, privateUse, replacement}},
        {"below the surrogates stays by code point", {emoji, hangul}, {hangul, emoji}},
        {"long shared prefixes",
         {"/home/user/Documents/report-2.pdf", "/home/user/Documents/report-10.pdf",
          "/home/user/Documents/report-1", "/home/user/Documents/" + replacement,
          "/home/user/Documents/" + emoji},
         {"/home/user/Documents/report-1", "/home/user/Documents/report-10.pdf",
          "/home/user/Documents/report-2.pdf", "/home/user/Documents/" + emoji,
          "/home/user/Documents/" + replacement}},
        {"same lead byte",
         {"a" + emoji, "a\xF0\x9F\x98\x81", "a" + replacement},
         {"a" + emoji, "a\xF0\x9F\x98\x81", "a" + replacement}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sorted(c.keys), c.expected);
    }
}

TEST(KeyOrder, BoxIteratesInKeyOrder) {
    test::TempDir dir;
    BoxStore store(dir.path());
    auto box = store.openBox("order");
    box->put("a", 1);
    box->put(300, 2);
    box->put("B", 3);
    box->put(5, 4);
    const std::vector<Key> expectedKeys{5, 300, "B", "a"};
    EXPECT_EQ(box->keys(), expectedKeys);
    EXPECT_EQ(box->values(), (std::vector<Value>{4, 2, 3, 1}));
    const auto map = box->toMap();
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map[2].first, Key("B"));
    EXPECT_EQ(map[2].second, Value(3));
    std::vector<Key> visited;
    box->forEach([&](const Key& key, const Value& value) {
        visited.push_back(key);
        EXPECT_EQ(value, box->get(key));
    });
    EXPECT_EQ(visited, expectedKeys);
    store.closeAll();

    BoxStore reopened(dir.path());
    EXPECT_EQ(reopened.openBox("order")->keys(), expectedKeys);
}

}  // namespace
}  // namespace boxstore
