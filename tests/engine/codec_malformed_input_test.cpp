// Malformed and truncated bytes must end in CodecError, never in a crash or an out-of-range read
// (run under the address sanitizer to see the latter).
#include <gtest/gtest.h>

#include "engine/codec_error.h"
#include "engine/standard_message_codec.h"
#include "engine/standard_method_codec.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every kind once, with padding and multi-byte sizes, so each cut lands somewhere different.
EncodableValue richValue() {
    return EncodableMap{
        {"null", nullptr},
        {"flags", EncodableList{true, false}},
        {"int32", -7},
        {"int64", std::int64_t{1} << 40},
        {"double", 3.25},
        {"text", std::string(300, 'x')},
        {"bytes", Uint8List{1, 2, 3}},
        {"int32s", Int32List{1, 2}},
        {"int64s", Int64List{3}},
        {"float32s", Float32List{0.5f}},
        {"float64s", Float64List{0.25}},
        {7, EncodableMap{{"nested", EncodableList{1.5}}}},
    };
}

// Copies the prefix into its own buffer so the sanitizer sees any read beyond it.
Bytes prefix(const Bytes& bytes, std::size_t length) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

TEST(CodecMalformedInputTest, EveryTruncationOfAValueFails) {
    const auto& codec = StandardMessageCodec::instance();
    const Bytes full = codec.encodeMessage(richValue());
    ASSERT_EQ(codec.decodeMessage(full), richValue());
    for (std::size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(codec.decodeMessage(prefix(full, length)), CodecError);
    }
}

TEST(CodecMalformedInputTest, EveryTruncationOfACallOrEnvelopeFails) {
    const auto& codec = StandardMethodCodec::instance();
    const Bytes call = codec.encodeMethodCall({"onDocumentOpened", richValue()});
    const Bytes success = codec.encodeSuccessEnvelope(richValue());
    const Bytes error = codec.encodeErrorEnvelope("failed", "message", richValue());

    for (std::size_t length = 0; length < call.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(codec.decodeMethodCall(prefix(call, length)), CodecError);
    }
    // Length 0 is the valid not-implemented reply, so cuts start at 1.
    for (const Bytes* envelope : {&success, &error}) {
        for (std::size_t length = 1; length < envelope->size(); ++length) {
            SCOPED_TRACE(length);
            EXPECT_THROW(codec.decodeEnvelope(prefix(*envelope, length)), CodecError);
        }
    }
}

struct MalformedCase {
    const char* name;
    Bytes bytes;
    const char* messagePart;  // expected in the error text
};

class MalformedMessage : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedMessage, IsRejectedWithAClearError) {
    const MalformedCase& testCase = GetParam();
    try {
        const EncodableValue value = StandardMessageCodec::instance().decodeMessage(testCase.bytes);
        ADD_FAILURE() << "decoded to " << value;
    } catch (const CodecError& error) {
        const std::string text = error.what();
        EXPECT_EQ(text.rfind("Message corrupted: ", 0), 0u) << text;
        EXPECT_NE(text.find(testCase.messagePart), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedMessage,
    ::testing::Values(
        MalformedCase{"empty", {}, "byte"},
        MalformedCase{"type 5 is not used", {5, 0}, "unknown type byte 5"},
        MalformedCase{"type past the last", {15}, "unknown type byte 15"},
        MalformedCase{"type 255", {12, 1, 255}, "unknown type byte 255 at offset 2"},
        MalformedCase{"trailing byte", {0, 0}, "unexpected bytes"},
        MalformedCase{"string size past end", {7, 5, 'a'}, "needs 5 bytes"},
        MalformedCase{"16-bit size cut", {7, 254, 1}, "16-bit size"},
        MalformedCase{"32-bit size past end", {8, 255, 0xFF, 0xFF, 0xFF, 0xFF}, "needs"},
        MalformedCase{"huge list", {12, 255, 0xFF, 0xFF, 0xFF, 0xFF, 0}, "list"},
        MalformedCase{"huge map", {13, 254, 0xFF, 0xFF, 0, 0}, "map"},
        MalformedCase{"huge float64 list", {11, 255, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0}, "float64 list"},
        MalformedCase{"int64 list short of data",
                      {10, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
                      "int64 list"},
        MalformedCase{"padding cut", {6, 0, 0}, "padding"},
        MalformedCase{"int32 cut", {3, 1, 2}, "int32"},
        MalformedCase{"map missing value", {13, 1, 0}, "map needs 2 bytes"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(CodecMalformedInputTest, DeepNestingIsRejectedNotRecursedWithoutBound) {
    Bytes bytes;
    for (int i = 0; i < 100000; ++i) {
        bytes.push_back(12);
        bytes.push_back(1);
    }
    bytes.push_back(0);
    EXPECT_THROW(StandardMessageCodec::instance().decodeMessage(bytes), CodecError);
}

TEST(CodecMalformedInputTest, EveryUnusedTypeByteIsRejected) {
    const auto& codec = StandardMessageCodec::instance();
    for (int type = 0; type < 256; ++type) {
        SCOPED_TRACE(type);
        // Enough zero bytes for any payload, so only unknown types fail on the type itself.
        Bytes bytes(32, 0);
        bytes[0] = static_cast<std::uint8_t>(type);
        bool unknown = false;
        try {
            codec.decodeMessage(bytes);
        } catch (const CodecError& error) {
            unknown = std::string(error.what()).find("unknown type") != std::string::npos;
        }
        EXPECT_EQ(unknown, type == 5 || type > 14);
    }
}

}  // namespace
