#include "engine/encodable_value.h"

#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(EncodableValueTest, LiteralsPickTheMatchingAlternative) {
    EXPECT_TRUE(EncodableValue().isNull());
    EXPECT_TRUE(EncodableValue(nullptr).isNull());
    EXPECT_TRUE(EncodableValue(true).is<bool>());
    EXPECT_TRUE(EncodableValue("text").is<std::string>());
    EXPECT_TRUE(EncodableValue(std::string_view("text")).is<std::string>());
    EXPECT_TRUE(EncodableValue(7).is<std::int32_t>());
    EXPECT_TRUE(EncodableValue(std::uint16_t{7}).is<std::int32_t>());
    EXPECT_TRUE(EncodableValue(std::int64_t{7}).is<std::int64_t>());
    EXPECT_TRUE(EncodableValue(std::uint32_t{4000000000u}).is<std::int64_t>());
    EXPECT_TRUE(EncodableValue(1.5).is<double>());
    EXPECT_TRUE(EncodableValue(1.5f).is<double>());
    EXPECT_TRUE(EncodableValue(Uint8List{1, 2}).is<Uint8List>());
    EXPECT_TRUE(EncodableValue(EncodableList{1, "a"}).is<EncodableList>());
    EXPECT_TRUE(EncodableValue(EncodableMap{{"a", 1}}).is<EncodableMap>());

    EXPECT_EQ(EncodableValue(std::uint32_t{4000000000u}).get<std::int64_t>(), 4000000000LL);
    EXPECT_EQ(EncodableValue("text").get<std::string>(), "text");
    EXPECT_EQ(EncodableValue(7).getIf<std::string>(), nullptr);
    EXPECT_THROW(EncodableValue(7).get<std::string>(), std::bad_variant_access);
}

TEST(EncodableValueTest, ToInt64AcceptsBothWidthsOnly) {
    EXPECT_EQ(EncodableValue(-3).toInt64(), -3);
    EXPECT_EQ(EncodableValue(std::numeric_limits<std::int64_t>::min()).toInt64(),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(EncodableValue(3.0).toInt64(), std::nullopt);
    EXPECT_EQ(EncodableValue("3").toInt64(), std::nullopt);
    EXPECT_EQ(EncodableValue().toInt64(), std::nullopt);
}

TEST(EncodableValueTest, IntegersCompareByValueAcrossWidths) {
    EXPECT_EQ(EncodableValue(5), EncodableValue(std::int64_t{5}));
    EXPECT_NE(EncodableValue(5), EncodableValue(std::int64_t{6}));
    EXPECT_NE(EncodableValue(5), EncodableValue(5.0));
    EXPECT_NE(EncodableValue(1), EncodableValue(true));
    EXPECT_NE(EncodableValue(0), EncodableValue());
    EXPECT_LT(EncodableValue(-1), EncodableValue(std::int64_t{1} << 40));
}

TEST(EncodableValueTest, DoublesAreReflexiveAndSignedZerosEqual) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(EncodableValue(nan), EncodableValue(nan));
    EXPECT_EQ(EncodableValue(0.0), EncodableValue(-0.0));
    EXPECT_NE(EncodableValue(nan), EncodableValue(1.0));
    EXPECT_EQ(EncodableValue(Float64List{nan, 1.0}), EncodableValue(Float64List{nan, 1.0}));
    EXPECT_EQ(EncodableValue(Float32List{-0.0f}), EncodableValue(Float32List{0.0f}));
}

TEST(EncodableValueTest, ListsCompareInOrderMapsIgnoreOrder) {
    EXPECT_NE(EncodableValue(EncodableList{1, 2}), EncodableValue(EncodableList{2, 1}));
    EXPECT_NE(EncodableValue(EncodableList{1}), EncodableValue(EncodableList{1, 1}));
    EXPECT_EQ(EncodableValue(EncodableMap{{"a", 1}, {"b", 2}}),
              EncodableValue(EncodableMap{{"b", 2}, {"a", 1}}));
    EXPECT_NE(EncodableValue(EncodableMap{{"a", 1}, {"b", 2}}),
              EncodableValue(EncodableMap{{"a", 1}, {"b", 3}}));
    EXPECT_NE(EncodableValue(EncodableMap{{"a", 1}}),
              EncodableValue(EncodableMap{{"a", 1}, {"b", 2}}));
    // Typed and generic lists are different kinds.
    EXPECT_NE(EncodableValue(Int32List{1}), EncodableValue(EncodableList{1}));
    EXPECT_NE(EncodableValue(Int32List{1}), EncodableValue(Int64List{1}));
}

TEST(EncodableValueTest, OrderingWorksAsSortedContainerKey) {
    std::map<EncodableValue, int> byKey;
    byKey[EncodableValue("b")] = 1;
    byKey[EncodableValue(2)] = 2;
    byKey[EncodableValue(std::int64_t{2})] = 3;  // same key as int32 2
    byKey[EncodableValue()] = 4;
    byKey[EncodableValue(EncodableMap{{"x", 1}, {"y", 2}})] = 5;
    byKey[EncodableValue(EncodableMap{{"y", 2}, {"x", 1}})] = 6;  // same key, other order
    ASSERT_EQ(byKey.size(), 4u);
    EXPECT_TRUE(byKey.begin()->first.isNull());
    EXPECT_EQ(byKey[EncodableValue(2)], 3);
    EXPECT_EQ(byKey[EncodableValue(EncodableMap{{"x", 1}, {"y", 2}})], 6);
}

TEST(EncodableMapTest, KeepsInsertionOrderAndReplacesInPlace) {
    EncodableMap map{{"type", "local"}, {"path", "/a.pdf"}, {"size", 10}, {"type", "url"}};
    map.set("name", "a.pdf");
    map.set("path", "/b.pdf");
    map[EncodableValue("isExternal")] = true;

    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key.get<std::string>());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "path", "size", "name", "isExternal"}));
    EXPECT_EQ(*map.find("type"), EncodableValue("url"));  // later duplicate won
    EXPECT_EQ(*map.find("path"), EncodableValue("/b.pdf"));
    EXPECT_EQ(map.find("missing"), nullptr);

    EXPECT_TRUE(map.remove("size"));
    EXPECT_FALSE(map.remove("size"));
    EXPECT_EQ(map.size(), 4u);
}

TEST(EncodableMapTest, FindByValueKeyTreatsIntegerWidthsAlike) {
    EncodableMap map{{1, "one"}, {EncodableValue(), "null"}};
    ASSERT_NE(map.find(EncodableValue(std::int64_t{1})), nullptr);
    EXPECT_EQ(*map.find(EncodableValue(std::int64_t{1})), EncodableValue("one"));
    EXPECT_EQ(*map.find(EncodableValue()), EncodableValue("null"));
    // The string lookup only matches string keys.
    EXPECT_EQ(map.find("1"), nullptr);
}

TEST(EncodableMapTest, FromEntriesKeepsFirstPositionAndLastValue) {
    std::vector<EncodableMap::Entry> entries;
    entries.emplace_back("a", 1);
    entries.emplace_back("b", 2);
    entries.emplace_back("a", 3);
    entries.emplace_back("c", 4);
    entries.emplace_back("a", 5);
    const EncodableMap map = EncodableMap::fromEntries(std::move(entries));

    ASSERT_EQ(map.size(), 3u);
    auto it = map.begin();
    EXPECT_EQ(it->first, EncodableValue("a"));
    EXPECT_EQ(it->second, EncodableValue(5));
    EXPECT_EQ((++it)->first, EncodableValue("b"));
    EXPECT_EQ((++it)->first, EncodableValue("c"));
}

TEST(EncodableValueTest, FindLooksUpStringKeysOfMapsOnly) {
    const EncodableValue document(EncodableMap{{"path", "/tmp/a.pdf"}, {"size", 12}});
    ASSERT_NE(document.find("path"), nullptr);
    EXPECT_EQ(document.find("path")->get<std::string>(), "/tmp/a.pdf");
    EXPECT_EQ(document.find("size")->toInt64(), 12);
    EXPECT_EQ(document.find("name"), nullptr);
    EXPECT_EQ(EncodableValue("path").find("path"), nullptr);
    EXPECT_EQ(EncodableValue().find("path"), nullptr);
}

TEST(EncodableValueTest, DebugStringIsReadable) {
    const EncodableValue value(
        EncodableMap{{"path", "/a \"b\".pdf"},
                     {"size", std::int64_t{12}},
                     {"ok", true},
                     {"none", nullptr},
                     {"list", EncodableList{0.5, Int32List{1, 2}, Uint8List{9, 9, 9}}}});
    EXPECT_EQ(value.toDebugString(),
              R"({"path": "/a \"b\".pdf", "size": 12, "ok": true, "none": null, )"
              R"("list": [0.5, [1, 2], bytes(3)]})");
}

}  // namespace
