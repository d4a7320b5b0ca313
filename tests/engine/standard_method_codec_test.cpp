#include "engine/standard_method_codec.h"

#include <gtest/gtest.h>

#include "engine/codec_error.h"
#include "engine_test_printers.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes text(const std::string& value) {
    return Bytes(value.begin(), value.end());
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes result;
    for (const auto& part : parts) {
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

const StandardMethodCodec& codec() {
    return StandardMethodCodec::instance();
}

TEST(StandardMethodCodecTest, MethodCallWithoutArgumentsIsNameThenNull) {
    const Bytes expected = concat({{7, 18}, text("getInitialDocument"), {0}});
    EXPECT_EQ(codec().encodeMethodCall({"getInitialDocument", {}}), expected);
    EXPECT_EQ(codec().decodeMethodCall(expected), (MethodCall{"getInitialDocument", {}}));
}

TEST(StandardMethodCodecTest, MethodCallCarriesOneArgumentValue) {
    const MethodCall call{"onDocumentOpened", EncodableMap{{"size", std::int64_t{5000000000LL}},
                                                           {"isExternal", false}}};
    const Bytes expected = concat({{7, 16},
                                   text("onDocumentOpened"),
                                   {13, 2, 7, 4},
                                   text("size"),
                                   {4, 0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0, 7, 10},
                                   text("isExternal"),
                                   {2}});
    EXPECT_EQ(codec().encodeMethodCall(call), expected);
    EXPECT_EQ(codec().decodeMethodCall(expected), call);
}

TEST(StandardMethodCodecTest, EnvelopesByteForByte) {
    struct EnvelopeCase {
        const char* name;
        MethodResult result;
        Bytes bytes;
    };
    const EnvelopeCase cases[] = {
        {"success null", MethodResult::success(), {0, 0}},
        {"success true", MethodResult::success(true), {0, 1}},
        // The double is aligned from the start of the envelope, not of the value.
        {"success double",
         MethodResult::success(1.5),
         {0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {"error with message", MethodResult::error("bad", "oops"),
         concat({{1, 7, 3}, text("bad"), {7, 4}, text("oops"), {0}})},
        {"error without message, with details",
         MethodResult::error("bad", std::nullopt, EncodableList{1}),
         concat({{1, 7, 3}, text("bad"), {0, 12, 1, 3, 1, 0, 0, 0}})},
        {"not implemented", MethodResult::notImplemented(), {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(codec().encodeResult(testCase.result), testCase.bytes);
        EXPECT_EQ(codec().decodeEnvelope(testCase.bytes), testCase.result);
    }
    EXPECT_EQ(codec().encodeSuccessEnvelope(true), (Bytes{0, 1}));
    EXPECT_EQ(codec().encodeErrorEnvelope("bad", "oops"),
              concat({{1, 7, 3}, text("bad"), {7, 4}, text("oops"), {0}}));
    EXPECT_TRUE(codec().encodeNotImplemented().empty());
}

TEST(StandardMethodCodecTest, RejectsMalformedCallsAndEnvelopes) {
    struct BadCase {
        const char* name;
        Bytes bytes;
        bool isCall;
    };
    const BadCase cases[] = {
        {"call: name is not a string", {3, 1, 0, 0, 0, 0}, true},
        {"call: argument missing", {7, 1, 'a'}, true},
        {"call: trailing junk", {7, 1, 'a', 0, 0}, true},
        {"call: empty", {}, true},
        {"envelope: first byte 2", {2, 0}, false},
        {"envelope: first byte 255", {255}, false},
        {"envelope: success without value", {0}, false},
        {"envelope: success with trailing junk", {0, 0, 0}, false},
        {"envelope: error code not a string", {1, 3, 1, 0, 0, 0, 0, 0}, false},
        {"envelope: error message an integer", {1, 7, 1, 'c', 3, 1, 0, 0, 0, 0}, false},
        {"envelope: error without details", {1, 7, 1, 'c', 0}, false},
        {"envelope: error with trailing junk", {1, 7, 1, 'c', 0, 0, 7, 0}, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.isCall) {
            EXPECT_THROW(codec().decodeMethodCall(testCase.bytes), CodecError);
        } else {
            EXPECT_THROW(codec().decodeEnvelope(testCase.bytes), CodecError);
        }
    }
}

}  // namespace
