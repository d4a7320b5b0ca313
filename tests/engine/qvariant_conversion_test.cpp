#include "engine/qvariant_conversion.h"

#include <QDate>
#include <QUrl>
#include <QVariantHash>

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(QVariantConversionTest, DocumentMapBecomesQVariantMap) {
    const EncodableValue document(EncodableMap{{"type", "local"},
                                               {"path", "/tmp/Ünïcode.pdf"},
                                               {"size", std::int64_t{5000000000LL}},
                                               {"small", 3},
                                               {"isExternal", true},
                                               {"ratio", 0.5},
                                               {"none", nullptr},
                                               {"raw", Uint8List{0, 255}},
                                               {"list", EncodableList{1, "a"}}});
    const QVariant converted = toQVariant(document);
    ASSERT_EQ(converted.typeId(), QMetaType::QVariantMap);
    const QVariantMap map = converted.toMap();

    EXPECT_EQ(map.value("type"), QVariant(QStringLiteral("local")));
    EXPECT_EQ(map.value("path").toString(), QString::fromUtf8("/tmp/Ünïcode.pdf"));
    EXPECT_EQ(map.value("size").typeId(), QMetaType::LongLong);
    EXPECT_EQ(map.value("size").toLongLong(), 5000000000LL);
    EXPECT_EQ(map.value("small").typeId(), QMetaType::LongLong);
    EXPECT_EQ(map.value("isExternal"), QVariant(true));
    EXPECT_EQ(map.value("ratio"), QVariant(0.5));
    EXPECT_TRUE(map.contains("none"));
    EXPECT_FALSE(map.value("none").isValid());
    EXPECT_EQ(map.value("raw"), QVariant(QByteArray("\x00\xff", 2)));
    EXPECT_EQ(map.value("list"), QVariant(QVariantList{qint64{1}, QStringLiteral("a")}));
}

TEST(QVariantConversionTest, QtValuesBecomeEncodableValues) {
    QVariantMap map;
    map.insert("name", QStringLiteral("ä.pdf"));
    map.insert("count", 7);
    map.insert("big", qint64{1} << 40);
    map.insert("unsigned", 7u);
    map.insert("flag", false);
    map.insert("ratio", 1.5f);
    map.insert("bytes", QByteArray("ab"));
    map.insert("names", QStringList{"x", "y"});
    map.insert("url", QUrl("https://example.com/a.pdf"));
    map.insert("none", QVariant());
    map.insert("nested", QVariantList{QVariant::fromValue(nullptr), QVariantHash{{"k", 1}}});

    const EncodableValue value = fromQVariant(map);
    ASSERT_TRUE(value.is<EncodableMap>());
    EXPECT_EQ(*value.find("name"), EncodableValue("\xC3\xA4.pdf"));
    EXPECT_TRUE(value.find("count")->is<std::int32_t>());
    EXPECT_TRUE(value.find("unsigned")->is<std::int32_t>());
    EXPECT_TRUE(value.find("big")->is<std::int64_t>());
    EXPECT_EQ(value.find("big")->toInt64(), qint64{1} << 40);
    EXPECT_EQ(*value.find("flag"), EncodableValue(false));
    EXPECT_EQ(*value.find("ratio"), EncodableValue(1.5));
    EXPECT_EQ(*value.find("bytes"), EncodableValue(Uint8List{'a', 'b'}));
    EXPECT_EQ(*value.find("names"), EncodableValue(EncodableList{"x", "y"}));
    EXPECT_EQ(*value.find("url"), EncodableValue("https://example.com/a.pdf"));
    EXPECT_TRUE(value.find("none")->isNull());
    EXPECT_EQ(*value.find("nested"),
              EncodableValue(EncodableList{nullptr, EncodableMap{{"k", 1}}}));
}

TEST(QVariantConversionTest, RoundTripKeepsTheValue) {
    const EncodableValue original(EncodableMap{
        {"a", EncodableList{true, std::int64_t{-9000000000LL}, 2.25, "ü", Uint8List{1}}},
        {"b", EncodableMap{{"c", nullptr}}}});
    EXPECT_EQ(fromQVariant(toQVariant(original)), original);
}

TEST(QVariantConversionTest, TypedListsBecomeNumberLists) {
    EXPECT_EQ(toQVariant(Int32List{1, -2}), QVariant(QVariantList{qint64{1}, qint64{-2}}));
    EXPECT_EQ(toQVariant(Float32List{0.5f}), QVariant(QVariantList{0.5}));
    EXPECT_EQ(fromQVariant(toQVariant(Int64List{3})), EncodableValue(EncodableList{3}));
}

TEST(QVariantConversionTest, NonTextKeysAndUnsupportedTypes) {
    const EncodableValue map(EncodableMap{{1, "one"}, {true, "dropped"}, {"t", "kept"}});
    const QVariantMap converted = toQVariant(map).toMap();
    EXPECT_EQ(converted.size(), 2);
    EXPECT_EQ(converted.value("1"), QVariant(QStringLiteral("one")));
    EXPECT_EQ(converted.value("t"), QVariant(QStringLiteral("kept")));

    EXPECT_TRUE(fromQVariant(QDate(2020, 1, 1)).isNull());
    EXPECT_TRUE(fromQVariant(QVariant()).isNull());
}

}  // namespace
