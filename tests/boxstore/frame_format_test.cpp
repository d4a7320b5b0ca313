// The bytes of frames and values, checked against bytes written by hand from the format table.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <limits>
#include <random>

#include "box_test_support.h"
#include "boxstore/box_store_error.h"
#include "boxstore/byte_writer.h"
#include "boxstore/crc32.h"
#include "boxstore/frame_codec.h"

namespace boxstore {
namespace {

using test::ByteVector;

ByteVector fromHex(const std::string& hex) {
    ByteVector bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

ByteVector encodeFrame(const Key& key, const Value* value) {
    ByteWriter writer;
    appendFrame(writer, key, value);
    return ByteVector(writer.data(), writer.data() + writer.size());
}

Value roundTrip(const Value& value) {
    const ByteVector frame = encodeFrame("k", &value);
    return *decodeFrame(frame.data(), static_cast<std::uint32_t>(frame.size())).value;
}

// Golden frames, computed independently (Python's zlib) from the format table.
TEST(FrameFormat, FramesMatchHandWrittenBytes) {
    const Value null;
    const Value yes(true);
    const Value map(Map{{Value("x"), Value(1)}});
    const Value utcTime(DateTime{1000, true, false});
    EXPECT_EQ(encodeFrame(5, &null), fromHex("0e000000000500000000b5d7a335"));
    EXPECT_EQ(encodeFrame("a", &yes), fromHex("0d00000001016103016e7fa587"));
    EXPECT_EQ(encodeFrame("ab", &map),
              fromHex("20000000010261620b0100000004010000007801000000000000f03f8d5cb4aa"));
    EXPECT_EQ(encodeFrame(5, nullptr), fromHex("0d0000000005000000cb039820"));
    EXPECT_EQ(encodeFrame(7, &utcTime), fromHex("170000000007000000120000000000408f400128f9e133"));
}

// Frames written before the checksum was folded must still check, and the other way round:
// the fast checksum is zlib's, byte for byte, at every length, alignment and starting byte.
TEST(FrameFormat, ChecksumIsZlibsCrc32AtEveryLengthAndAlignment) {
    std::mt19937 random(11);
    ByteVector bytes(70000);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    const auto zlibCrc = [](const std::uint8_t* data, std::size_t size) {
        return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, uInt(size)));
    };
    for (std::size_t start = 0; start < 17; ++start) {
        for (std::size_t size = 0; size <= 600; ++size) {
            ASSERT_EQ(crc32Of(bytes.data() + start, size), zlibCrc(bytes.data() + start, size))
                << "start " << start << ", size " << size;
        }
    }
    for (std::size_t size : {4095u, 4096u, 65537u, 69983u}) {
        EXPECT_EQ(crc32Of(bytes.data() + 3, size), zlibCrc(bytes.data() + 3, size)) << size;
    }
    const ByteVector zeros(1000, 0);
    const ByteVector ones(1000, 0xFF);
    EXPECT_EQ(crc32Of(zeros.data(), zeros.size()), zlibCrc(zeros.data(), zeros.size()));
    EXPECT_EQ(crc32Of(ones.data(), ones.size()), zlibCrc(ones.data(), ones.size()));
    // The check value of the CRC-32 catalogue.
    const std::string check = "123456789";
    EXPECT_EQ(crc32Of(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()),
              0xCBF43926u);
    std::printf("folded checksum: %s\n", crc32IsFolded() ? "yes" : "no");
}

TEST(FrameFormat, SmallestFrameIsAnEmptyTextKeyDeletion) {
    const ByteVector frame = encodeFrame("", nullptr);
    ASSERT_EQ(frame.size(), 10u);
    EXPECT_EQ(frame[0], 10);
    EXPECT_EQ(frame[4], 1);  // text key
    EXPECT_EQ(frame[5], 0);  // of 0 bytes
}

TEST(FrameFormat, TextAndBytesPayloads) {
    struct Case {
        const char* name;
        Value value;
        std::string payloadHex;  // type byte and payload
    };
    const Case cases[] = {
        {"text", Value("hé"),
         "0403000000"
         "68c3a9"},
        {"bytes", Value(Bytes{1, 2, 255}),
         "0503000000"
         "0102ff"},
        {"int list", Value(IntList{2, -1}),
         "0602000000"
         "0000000000000040"
         "000000000000f0bf"},
        {"double list", Value(DoubleList{0.5}),
         "0701000000"
         "000000000000e03f"},
        {"bool list", Value(BoolList{true, false}),
         "0802000000"
         "0100"},
        {"text list", Value(TextList{"a", ""}),
         "0902000000"
         "0100000061"
         "00000000"},
        {"list", Value(List{Value(), Value(false)}),
         "0a02000000"
         "00"
         "0300"},
        {"local date-time", Value(DateTime{-1, false, false}),
         "12"
         "000000000000f0bf"
         "00"},
        {"zone-less date-time", Value(DateTime{2, false, true}),
         "10"
         "0000000000000040"},
        {"big integer", Value(BigInt{"-12"}),
         "1103"
         "2d3132"},
        {"references", Value(BoxReferences{"b", {Key(1), Key("z")}}),
         "0c02000000"
         "0162"
         "0001000000"
         "01017a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ByteVector frame = encodeFrame(1, &c.value);
        // length (4) + key (5) + value + checksum (4)
        const ByteVector payload(frame.begin() + 9, frame.end() - 4);
        EXPECT_EQ(payload, fromHex(c.payloadHex));
        EXPECT_EQ(roundTrip(c.value), c.value);
    }
}

TEST(FrameFormat, IntegersTravelAsDoubles) {
    const std::int64_t twoTo53 = std::int64_t{1} << 53;
    EXPECT_EQ(roundTrip(Value(twoTo53 + 1)), Value(twoTo53));
    EXPECT_EQ(roundTrip(Value(-twoTo53 - 1)), Value(-twoTo53));
    EXPECT_EQ(roundTrip(Value(std::numeric_limits<std::int64_t>::max())),
              Value(std::numeric_limits<std::int64_t>::max()));  // 2^63 saturates
    EXPECT_EQ(roundTrip(Value(IntList{twoTo53 + 1})), Value(IntList{twoTo53}));
    EXPECT_EQ(roundTrip(Value(1.5)), Value(1.5));
    const Value nan = roundTrip(Value(std::nan("")));
    ASSERT_TRUE(nan.is<double>());
    EXPECT_TRUE(std::isnan(nan.as<double>()));
}

TEST(FrameFormat, MapKeepsPairOrderAndAnyKeys) {
    const Value map(Map{{Value("z"), Value(1)},
                        {Value(2), Value("two")},
                        {Value("a"), Value(Map{{Value(), Value(List{Value(1.25)})}})}});
    EXPECT_EQ(roundTrip(map), map);
}

TEST(FrameFormat, BoolReadsAnyNonZeroByteAsTrue) {
    const ByteVector frame =
        test::frameAround(fromHex("0005000000"
                                  "0302"));
    EXPECT_EQ(*decodeFrame(frame.data(), std::uint32_t(frame.size())).value, Value(true));
}

TEST(FrameFormat, RefusesValuesItCouldNotReadBack) {
    struct Case {
        const char* name;
        Value value;
    };
    List deep;
    for (int i = 0; i < 600; ++i) {
        deep = List{Value(std::move(deep))};
    }
    const Case cases[] = {
        {"malformed text", Value(std::string("\xff"))},
        {"surrogate in text", Value(std::string("\xed\xa0\x80"))},
        {"malformed text in a list", Value(TextList{"ok", std::string("\xc3")})},
        {"malformed map key", Value(Map{{Value(std::string("\x80")), Value()}})},
        {"big integer with letters", Value(BigInt{"12a"})},
        {"big integer too long", Value(BigInt{std::string(256, '9')})},
        {"reference to a wide box name", Value(BoxReferences{"\xe2\x82\xac", {}})},
        {"reference with a bad key", Value(BoxReferences{"b", {Key(-1)}})},
        {"nested too deeply", Value(std::move(deep))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteWriter writer;
        writer.writeU8(42);
        EXPECT_THROW(appendFrame(writer, 1, &c.value), BoxStoreError);
        EXPECT_EQ(writer.size(), 1u) << "a refused frame leaves nothing behind";
    }
}

TEST(FrameFormat, BufferGrowsToPowersOfTwoAtLeastTwiceTheNeed) {
    ByteWriter writer;
    writer.writeU8(1);
    EXPECT_EQ(writer.capacity(), 4096u);
    const ByteVector chunk(5000, 7);
    writer.writeBytes(chunk.data(), chunk.size());  // needs 5001 -> 16384
    EXPECT_EQ(writer.capacity(), 16384u);
    const ByteVector more(11383, 7);
    writer.writeBytes(more.data(), more.size());  // exactly full
    EXPECT_EQ(writer.capacity(), 16384u);
    writer.writeU8(1);  // needs 16385 -> 65536
    EXPECT_EQ(writer.capacity(), 65536u);
}

}  // namespace
}  // namespace boxstore
