#include "engine/standard_message_codec.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/codec_error.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes concat(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

struct CodecCase {
    const char* name;
    EncodableValue value;
    Bytes bytes;
};

void PrintTo(const CodecCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class StandardMessageCodecBytes : public ::testing::TestWithParam<CodecCase> {};

TEST_P(StandardMessageCodecBytes, EncodesExactlyAndDecodesBack) {
    const auto& codec = StandardMessageCodec::instance();
    const CodecCase& testCase = GetParam();
    EXPECT_EQ(codec.encodeMessage(testCase.value), testCase.bytes);
    EXPECT_EQ(codec.decodeMessage(testCase.bytes), testCase.value);
}

// "é€😀" in UTF-8: 2 + 3 + 4 bytes.
const Bytes kUtf8Sample = {0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80};

INSTANTIATE_TEST_SUITE_P(
    Values, StandardMessageCodecBytes,
    ::testing::Values(
        CodecCase{"null", EncodableValue(), {0}}, CodecCase{"true", true, {1}},
        CodecCase{"false", false, {2}}, CodecCase{"int32 zero", 0, {3, 0, 0, 0, 0}},
        CodecCase{"int32 minus one", -1, {3, 0xFF, 0xFF, 0xFF, 0xFF}},
        CodecCase{
            "int32 max", std::numeric_limits<std::int32_t>::max(), {3, 0xFF, 0xFF, 0xFF, 0x7F}},
        CodecCase{"int32 min", std::numeric_limits<std::int32_t>::min(), {3, 0, 0, 0, 0x80}},
        CodecCase{"small int64 shrinks", std::int64_t{0x01020304}, {3, 4, 3, 2, 1}},
        CodecCase{
            "int64 just above int32", std::int64_t{2147483648LL}, {4, 0, 0, 0, 0x80, 0, 0, 0, 0}},
        CodecCase{"int64 just below int32",
                  std::int64_t{-2147483649LL},
                  {4, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}},
        CodecCase{"int64 max",
                  std::numeric_limits<std::int64_t>::max(),
                  {4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        CodecCase{
            "double padded to 8", 1.0, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        CodecCase{"double after 3 bytes",
                  EncodableList{true, 2.5},
                  {12, 2, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x40}},
        CodecCase{"double after 7 bytes",
                  EncodableMap{{"ab", 1.5}},
                  {13, 1, 7, 2, 'a', 'b', 6, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        CodecCase{"double needing no padding",
                  EncodableList{nullptr, nullptr, nullptr, nullptr, nullptr, -2.0},
                  {12, 6, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0xC0}},
        CodecCase{"empty string", "", {7, 0}}, CodecCase{"ascii string", "hi", {7, 2, 'h', 'i'}},
        CodecCase{"utf8 string", std::string("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
                  concat({7, 9}, kUtf8Sample)},
        CodecCase{"bytes", Uint8List{1, 0, 255}, {8, 3, 1, 0, 255}},
        CodecCase{"empty bytes", Uint8List{}, {8, 0}},
        CodecCase{"int32 list aligned to 4",
                  Int32List{1, -1},
                  {9, 2, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        CodecCase{"int64 list aligned to 8",
                  Int64List{1},
                  {10, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        CodecCase{"float32 list aligned to 4", Float32List{1.0f}, {14, 1, 0, 0, 0, 0, 0x80, 0x3F}},
        CodecCase{"float64 list aligned to 8",
                  Float64List{0.5},
                  {11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
        CodecCase{"empty int32 list keeps its padding", Int32List{}, {9, 0, 0, 0}},
        CodecCase{"empty list", EncodableList{}, {12, 0}},
        CodecCase{"empty map", EncodableMap{}, {13, 0}},
        CodecCase{
            "mixed list", EncodableList{1, "a", nullptr}, {12, 3, 3, 1, 0, 0, 0, 7, 1, 'a', 0}},
        CodecCase{"map with non-string key",
                  EncodableMap{{"a", true}, {1, EncodableList{false}}},
                  {13, 2, 7, 1, 'a', 1, 3, 1, 0, 0, 0, 12, 1, 2}},
        CodecCase{"nested typed list aligned from message start",
                  EncodableList{EncodableMap{{"k", Int64List{-2}}}},
                  {12, 1, 13, 1, 7,    1,    'k',  10,   1,    0,    0,    0,
                   0,  0, 0,  0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(StandardMessageCodecTest, SmallInt64ReadsBackAsInt32) {
    const auto& codec = StandardMessageCodec::instance();
    const EncodableValue decoded = codec.decodeMessage(codec.encodeMessage(std::int64_t{42}));
    EXPECT_TRUE(decoded.is<std::int32_t>());
    EXPECT_EQ(decoded.toInt64(), 42);
}

TEST(StandardMessageCodecTest, AcceptsWiderFormsThanItWrites) {
    const auto& codec = StandardMessageCodec::instance();
    // An int64 of small value stays int64; a size may use the 16-bit form below 254.
    const EncodableValue wide = codec.decodeMessage(Bytes{4, 5, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(wide.is<std::int64_t>());
    EXPECT_EQ(wide.toInt64(), 5);
    EXPECT_EQ(codec.decodeMessage(Bytes{7, 254, 2, 0, 'o', 'k'}), EncodableValue("ok"));
}

TEST(StandardMessageCodecTest, SizeUsesOneThreeOrFiveBytes) {
    const auto& codec = StandardMessageCodec::instance();
    struct SizeCase {
        std::size_t size;
        Bytes header;
    };
    const SizeCase cases[] = {
        {253, {7, 253}},
        {254, {7, 254, 254, 0}},
        {65535, {7, 254, 0xFF, 0xFF}},
        {65536, {7, 255, 0, 0, 1, 0}},
    };
    for (const auto& [size, header] : cases) {
        SCOPED_TRACE(size);
        const std::string text(size, 'x');
        const Bytes encoded = codec.encodeMessage(text);
        ASSERT_EQ(encoded.size(), header.size() + size);
        EXPECT_TRUE(std::equal(header.begin(), header.end(), encoded.begin()));
        EXPECT_EQ(codec.decodeMessage(encoded), EncodableValue(text));
    }
}

TEST(StandardMessageCodecTest, LargeCollectionsRoundTrip) {
    const auto& codec = StandardMessageCodec::instance();

    const EncodableList nulls254(254);
    const Bytes encodedList = codec.encodeMessage(nulls254);
    EXPECT_EQ(encodedList, concat({12, 254, 254, 0}, Bytes(254, 0)));
    EXPECT_EQ(codec.decodeMessage(encodedList), EncodableValue(nulls254));

    std::vector<EncodableMap::Entry> entries;
    for (int i = 0; i < 65536; ++i) {
        entries.emplace_back(i, i % 2 == 0);
    }
    const EncodableMap bigMap = EncodableMap::fromEntries(std::move(entries));
    ASSERT_EQ(bigMap.size(), 65536u);
    const Bytes encodedMap = codec.encodeMessage(bigMap);
    EXPECT_EQ(Bytes(encodedMap.begin(), encodedMap.begin() + 6), (Bytes{13, 255, 0, 0, 1, 0}));
    const EncodableValue decoded = codec.decodeMessage(encodedMap);
    EXPECT_EQ(decoded, EncodableValue(bigMap));
    EXPECT_EQ(codec.encodeMessage(decoded), encodedMap);  // order kept

    const Uint8List bytes(65536, 0xAB);
    EXPECT_EQ(codec.decodeMessage(codec.encodeMessage(bytes)), EncodableValue(bytes));
}

TEST(StandardMessageCodecTest, DoubleIsAlignedAtEveryOffset) {
    const auto& codec = StandardMessageCodec::instance();
    for (std::size_t prefix = 0; prefix < 10; ++prefix) {
        SCOPED_TRACE(prefix);
        EncodableList list(prefix);  // nulls, one byte each
        list.push_back(-1.25);
        const Bytes encoded = codec.encodeMessage(list);
        const std::size_t typeOffset = 2 + prefix;
        ASSERT_EQ(encoded[typeOffset], 6);
        // The payload is the last 8 bytes and starts on a multiple of 8; padding is zero.
        ASSERT_EQ(encoded.size() % 8, 0u);
        ASSERT_LT(encoded.size() - 8 - typeOffset - 1, 8u);
        for (std::size_t i = typeOffset + 1; i < encoded.size() - 8; ++i) {
            EXPECT_EQ(encoded[i], 0);
        }
        EXPECT_EQ(Bytes(encoded.end() - 8, encoded.end()), (Bytes{0, 0, 0, 0, 0, 0, 0xF4, 0xBF}));
        EXPECT_EQ(codec.decodeMessage(encoded), EncodableValue(list));
    }
}

TEST(StandardMessageCodecTest, NestingLimitIsTheSameForBothDirections) {
    const auto& codec = StandardMessageCodec::instance();
    auto nested = [](int depth) {
        EncodableValue value;
        for (int i = 0; i < depth; ++i) {
            value = EncodableList{std::move(value)};
        }
        return value;
    };
    const EncodableValue deepest = nested(StandardMessageCodec::kMaxNestingDepth);
    EXPECT_EQ(codec.decodeMessage(codec.encodeMessage(deepest)), deepest);
    EXPECT_THROW(codec.encodeMessage(nested(StandardMessageCodec::kMaxNestingDepth + 1)),
                 CodecError);
}

}  // namespace
