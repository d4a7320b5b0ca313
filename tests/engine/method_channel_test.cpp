#include "engine/method_channel.h"

#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/standard_method_codec.h"
#include "engine_event_loop.h"
#include "engine_test_printers.h"

using namespace engine;
using engine_test::drainEvents;
using engine_test::pumpUntil;

namespace {

const QString kChannelName = QStringLiteral("com.app.velmora/external_documents");

// A host side answering a few methods, and an app side calling it, over one messenger.
class MethodChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.setMethodCallHandler([this](const MethodCall& call, MethodResultSink result) {
            m_calls.push_back(call);
            if (call.method == "echo") {
                result.success(call.arguments);
            } else if (call.method == "fail") {
                result.error("bad_input", "it failed", EncodableMap{{"why", "test"}});
            } else if (call.method == "throw") {
                throw std::runtime_error("handler exploded");
            } else if (call.method == "silent") {
                // no answer at all
            } else if (call.method == "twice") {
                result.success(1);
                result.error("late", "ignored");
            } else {
                result.notImplemented();
            }
        });
    }

    MethodResult call(const std::string& method, const EncodableValue& arguments = {}) {
        std::optional<MethodResult> result;
        m_app.invokeMethod(method, arguments, [&](const MethodResult& r) { result = r; });
        EXPECT_FALSE(result.has_value()) << "result delivered inside invokeMethod()";
        EXPECT_TRUE(pumpUntil([&] { return result.has_value(); }));
        return result.value_or(MethodResult::error("test", "no result"));
    }

    BinaryMessenger m_messenger;
    MethodChannel m_host{&m_messenger, kChannelName};
    MethodChannel m_app{&m_messenger, kChannelName};
    std::vector<MethodCall> m_calls;
};

TEST_F(MethodChannelTest, SuccessCarriesTheValue) {
    const EncodableValue document(EncodableMap{{"type", "local"},
                                               {"path", "/tmp/a.pdf"},
                                               {"size", std::int64_t{5000000000LL}},
                                               {"isExternal", true}});
    EXPECT_EQ(call("echo", document), MethodResult::success(document));
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].method, "echo");
    EXPECT_EQ(m_calls[0].arguments.find("path")->get<std::string>(), "/tmp/a.pdf");
}

TEST_F(MethodChannelTest, ErrorCarriesCodeMessageAndDetails) {
    EXPECT_EQ(call("fail"),
              MethodResult::error("bad_input", "it failed", EncodableMap{{"why", "test"}}));
}

TEST_F(MethodChannelTest, UnknownMethodIsNotImplemented) {
    EXPECT_TRUE(call("getPdfApps").isNotImplemented());
}

TEST_F(MethodChannelTest, ThrowingHandlerRepliesWithError) {
    EXPECT_EQ(call("throw"), MethodResult::error("error", "handler exploded"));
}

TEST_F(MethodChannelTest, HandlerThatNeverAnswersGivesNotImplemented) {
    EXPECT_TRUE(call("silent").isNotImplemented());
}

TEST_F(MethodChannelTest, OnlyTheFirstAnswerCounts) {
    int results = 0;
    std::optional<MethodResult> last;
    m_app.invokeMethod("twice", {}, [&](const MethodResult& r) {
        ++results;
        last = r;
    });
    drainEvents();
    EXPECT_EQ(results, 1);
    EXPECT_EQ(last, MethodResult::success(1));
}

TEST_F(MethodChannelTest, ChannelWithoutHandlerIsNotImplemented) {
    MethodChannel other(&m_messenger, QStringLiteral("com.app.velmora/default_reader"));
    std::optional<MethodResult> result;
    other.invokeMethod("isDefaultPdfReader", {}, [&](const MethodResult& r) { result = r; });
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->isNotImplemented());
}

TEST_F(MethodChannelTest, NullHandlerRemovesIt) {
    m_host.setMethodCallHandler(nullptr);
    EXPECT_TRUE(call("echo", 1).isNotImplemented());
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(MethodChannelTest, DestroyedChannelStopsAnswering) {
    auto shortLived = std::make_unique<MethodChannel>(&m_messenger, QStringLiteral("short"));
    bool handled = false;
    shortLived->setMethodCallHandler([&](const MethodCall&, MethodResultSink result) {
        handled = true;
        result.success();
    });
    shortLived.reset();

    MethodChannel caller(&m_messenger, QStringLiteral("short"));
    std::optional<MethodResult> result;
    caller.invokeMethod("anything", {}, [&](const MethodResult& r) { result = r; });
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->isNotImplemented());
    EXPECT_FALSE(handled);
}

TEST_F(MethodChannelTest, CallWithoutResultCallbackStillReachesTheHandler) {
    m_app.invokeMethod("echo", "fire and forget");
    ASSERT_TRUE(pumpUntil([&] { return !m_calls.empty(); }));
    EXPECT_EQ(m_calls[0].arguments, EncodableValue("fire and forget"));
}

TEST_F(MethodChannelTest, MalformedIncomingCallGetsDecodeError) {
    std::optional<BinaryMessage> reply;
    m_messenger.send(kChannelName, BinaryMessage{7, 5, 'a'},
                     [&](const BinaryMessage& bytes) { reply = bytes; });
    ASSERT_TRUE(pumpUntil([&] { return reply.has_value(); }));
    const MethodResult result = StandardMethodCodec::instance().decodeEnvelope(*reply);
    EXPECT_TRUE(result.isError());
    EXPECT_EQ(result.errorCode(), "decode_error");
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(MethodChannelTest, MalformedReplyReachesCallerAsDecodeError) {
    m_messenger.setMessageHandler(
        QStringLiteral("raw"), [](const BinaryMessage&, MessageReply reply) {
            reply(BinaryMessage{0, 7, 9, 'x'});  // success envelope with a truncated string
        });
    MethodChannel caller(&m_messenger, QStringLiteral("raw"));
    std::optional<MethodResult> result;
    caller.invokeMethod("m", {}, [&](const MethodResult& r) { result = r; });
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->isError());
    EXPECT_EQ(result->errorCode(), "decode_error");
    EXPECT_NE(result->errorMessage().value_or("").find("Message corrupted"), std::string::npos);
}

TEST_F(MethodChannelTest, UnencodableArgumentReachesCallerAsEncodeError) {
    EncodableValue deep;
    for (int i = 0; i <= StandardMessageCodec::kMaxNestingDepth + 1; ++i) {
        deep = EncodableList{std::move(deep)};
    }
    const MethodResult result = call("echo", deep);
    EXPECT_TRUE(result.isError());
    EXPECT_EQ(result.errorCode(), "encode_error");
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(MethodChannelTest, HandlerMayAnswerLaterThroughAKeptSink) {
    std::optional<MethodResultSink> kept;
    m_host.setMethodCallHandler([&](const MethodCall&, MethodResultSink result) { kept = result; });
    std::optional<MethodResult> result;
    m_app.invokeMethod("slow", {}, [&](const MethodResult& r) { result = r; });
    drainEvents();
    ASSERT_TRUE(kept.has_value());
    EXPECT_FALSE(result.has_value());

    kept->success("done");
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, MethodResult::success("done"));
}

TEST(MethodChannelLifetimeTest, CallAfterMessengerIsGoneIsDropped) {
    auto messenger = std::make_unique<BinaryMessenger>();
    MethodChannel channel(messenger.get(), kChannelName);
    messenger.reset();
    bool called = false;
    channel.invokeMethod("getInitialDocument", {}, [&](const MethodResult&) { called = true; });
    drainEvents();
    EXPECT_FALSE(called);
}

}  // namespace
