#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "box_test_support.h"
#include "boxstore/text_sort.h"
#include "boxstore/utf8.h"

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

// Opening a box sorts its keys with sortTexts: it must order exactly as compareUtf16 does,
// equal texts by tag, whatever the texts share and wherever they differ.
TEST(KeyOrder, SortTextsOrdersAsCompareUtf16) {
    // Pieces whose order differs between UTF-8 bytes and UTF-16 units, a NUL, bytes that are not
    // UTF-8 at all, and runs that fill whole seven-byte steps.
    const std::vector<std::string> pieces = {"a",
                                             "b",
                                             "ab",
                                             std::string(1, '\0'),
                                             "\xF0\x9F\x98\x80",
                                             "\xF0\x9F\x98\x81",
                                             "\xEF\xBF\xBD",
                                             "\xEE\x80\x80",
                                             "\xED\x9F\xBB",
                                             "\xC3\xA9",
                                             "\x80",
                                             "\xFF",
                                             "1234567",
                                             "12345678",
                                             "/folder_",
                                             "Quarterly report ",
                                             ".pdf"};
    struct Case {
        const char* name;
        std::string shared;  // before every text
        int count;
        int maxPieces;
    };
    const Case cases[] = {
        {"a few short texts", "", 12, 2},
        {"many texts, no shared prefix", "", 3000, 6},
        {"a long shared prefix", "/home/reader/Documents/Projects", 3000, 5},
        {"mostly duplicates", "x", 2000, 1},
        {"one text", "only", 1, 0},
        {"none", "", 0, 0},
    };
    std::mt19937 random(2024);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts;
        for (int i = 0; i < c.count; ++i) {
            std::string text = c.shared;
            const int n = c.maxPieces > 0 ? static_cast<int>(random() % (c.maxPieces + 1)) : 0;
            for (int p = 0; p < n; ++p) {
                text += pieces[random() % pieces.size()];
            }
            texts.push_back(text);
        }
        std::vector<TextSortItem> expected;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            expected.push_back(TextSortItem{texts[i], static_cast<std::uint32_t>(i)});
        }
        std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            const int order = utf8::compareUtf16(a.text, b.text);
            return order != 0 ? order < 0 : a.tag < b.tag;
        });
        for (std::size_t shared : {std::size_t{0}, c.shared.size()}) {
            SCOPED_TRACE(shared);
            std::vector<TextSortItem> items;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                items.push_back(TextSortItem{texts[i], static_cast<std::uint32_t>(i)});
            }
            std::shuffle(items.begin(), items.end(), random);
            sortTexts(items, shared);
            ASSERT_EQ(items.size(), expected.size());
            for (std::size_t i = 0; i < items.size(); ++i) {
                ASSERT_EQ(items[i].tag, expected[i].tag) << "at " << i;
                ASSERT_EQ(items[i].text, expected[i].text) << "at " << i;
            }
        }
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
