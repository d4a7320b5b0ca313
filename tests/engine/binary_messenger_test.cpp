#include "engine/binary_messenger.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "engine_event_loop.h"

using namespace engine;
using engine_test::drainEvents;
using engine_test::pumpUntil;

namespace {

const QString kChannel = QStringLiteral("test/channel");

class BinaryMessengerTest : public ::testing::Test {
protected:
    BinaryMessenger m_messenger;
};

TEST_F(BinaryMessengerTest, DeliversMessageAndReplyThroughTheEventLoop) {
    std::optional<BinaryMessage> received;
    bool replyCalledInsideReply = false;
    bool insideReply = false;
    m_messenger.setMessageHandler(kChannel, [&](const BinaryMessage& message, MessageReply reply) {
        received = message;
        insideReply = true;
        reply(BinaryMessage{9, 8});
        insideReply = false;
    });

    std::optional<BinaryMessage> answer;
    m_messenger.send(kChannel, BinaryMessage{1, 2, 3}, [&](const BinaryMessage& reply) {
        replyCalledInsideReply = insideReply;
        answer = reply;
    });
    EXPECT_FALSE(received.has_value()) << "handler ran inside send()";

    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(received, (BinaryMessage{1, 2, 3}));
    EXPECT_EQ(answer, (BinaryMessage{9, 8}));
    EXPECT_FALSE(replyCalledInsideReply);
}

TEST_F(BinaryMessengerTest, AcceptsQByteArrayMessages) {
    BinaryMessage received;
    m_messenger.setMessageHandler(kChannel, [&](const BinaryMessage& message, MessageReply reply) {
        received = message;
        reply({});
    });
    bool replied = false;
    m_messenger.send(kChannel, QByteArray("\x00\xfe", 2),
                     [&](const BinaryMessage&) { replied = true; });
    ASSERT_TRUE(pumpUntil([&] { return replied; }));
    EXPECT_EQ(received, (BinaryMessage{0x00, 0xFE}));
}

TEST_F(BinaryMessengerTest, ChannelWithoutHandlerRepliesEmpty) {
    std::optional<BinaryMessage> answer;
    m_messenger.send(QStringLiteral("nobody/listens"), BinaryMessage{1},
                     [&](const BinaryMessage& reply) { answer = reply; });
    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->empty());
}

TEST_F(BinaryMessengerTest, RemovedHandlerNoLongerReceives) {
    int calls = 0;
    m_messenger.setMessageHandler(kChannel, [&](const BinaryMessage&, MessageReply reply) {
        ++calls;
        reply({1});
    });
    EXPECT_TRUE(m_messenger.hasMessageHandler(kChannel));
    m_messenger.setMessageHandler(kChannel, nullptr);
    EXPECT_FALSE(m_messenger.hasMessageHandler(kChannel));

    std::optional<BinaryMessage> answer;
    m_messenger.send(kChannel, BinaryMessage{1},
                     [&](const BinaryMessage& reply) { answer = reply; });
    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(answer->empty());
}

TEST_F(BinaryMessengerTest, SecondReplyIsIgnored) {
    bool secondAccepted = true;
    m_messenger.setMessageHandler(kChannel, [&](const BinaryMessage&, MessageReply reply) {
        EXPECT_TRUE(reply({1}));
        secondAccepted = reply({2});
    });
    std::vector<BinaryMessage> answers;
    m_messenger.send(kChannel, BinaryMessage{},
                     [&](const BinaryMessage& reply) { answers.push_back(reply); });
    drainEvents();
    EXPECT_FALSE(secondAccepted);
    EXPECT_EQ(answers, (std::vector<BinaryMessage>{{1}}));
}

TEST_F(BinaryMessengerTest, ForgottenReplyBecomesEmptyReply) {
    m_messenger.setMessageHandler(kChannel, [](const BinaryMessage&, MessageReply) {});
    int replies = 0;
    std::optional<BinaryMessage> answer;
    m_messenger.send(kChannel, BinaryMessage{1}, [&](const BinaryMessage& reply) {
        ++replies;
        answer = reply;
    });
    drainEvents();
    EXPECT_EQ(replies, 1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->empty());
}

TEST_F(BinaryMessengerTest, KeptReplyCanAnswerLater) {
    std::optional<MessageReply> kept;
    m_messenger.setMessageHandler(kChannel, [&](const BinaryMessage&, MessageReply reply) {
        kept = reply;  // a copy; the handler's own copy goes away unanswered
    });
    std::vector<BinaryMessage> answers;
    m_messenger.send(kChannel, BinaryMessage{},
                     [&](const BinaryMessage& reply) { answers.push_back(reply); });
    drainEvents();
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(answers.empty()) << "a live copy must keep the reply open";

    (*kept)(BinaryMessage{7});
    kept.reset();
    drainEvents();
    EXPECT_EQ(answers, (std::vector<BinaryMessage>{{7}}));
}

TEST_F(BinaryMessengerTest, ThrowingHandlerDoesNotEscapeAndSenderGetsEmptyReply) {
    m_messenger.setMessageHandler(
        kChannel, [](const BinaryMessage&, MessageReply) { throw std::runtime_error("boom"); });
    std::optional<BinaryMessage> answer;
    m_messenger.send(kChannel, BinaryMessage{1},
                     [&](const BinaryMessage& reply) { answer = reply; });
    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->empty());
}

TEST_F(BinaryMessengerTest, HandlerMayRemoveItselfWhileRunning) {
    m_messenger.setMessageHandler(
        kChannel, [this](const BinaryMessage& message, MessageReply reply) {
            m_messenger.setMessageHandler(kChannel, nullptr);
            reply(message);  // uses its argument after its own std::function was destroyed
        });
    std::optional<BinaryMessage> answer;
    m_messenger.send(kChannel, BinaryMessage{4, 2},
                     [&](const BinaryMessage& reply) { answer = reply; });
    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, (BinaryMessage{4, 2}));
    EXPECT_FALSE(m_messenger.hasMessageHandler(kChannel));
}

TEST_F(BinaryMessengerTest, MessagesArriveInSendOrder) {
    std::vector<std::uint8_t> order;
    m_messenger.setMessageHandler(kChannel, [&](const BinaryMessage& message, MessageReply reply) {
        order.push_back(message.at(0));
        reply({});
    });
    for (std::uint8_t i = 0; i < 5; ++i) {
        m_messenger.send(kChannel, BinaryMessage{i});
    }
    drainEvents();
    EXPECT_EQ(order, (std::vector<std::uint8_t>{0, 1, 2, 3, 4}));
}

TEST(BinaryMessengerLifetimeTest, PendingWorkIsDroppedWhenTheMessengerGoes) {
    bool handled = false;
    bool replied = false;
    std::optional<MessageReply> kept;
    {
        auto messenger = std::make_unique<BinaryMessenger>();
        messenger->setMessageHandler(kChannel, [&](const BinaryMessage&, MessageReply reply) {
            handled = true;
            kept = reply;
        });
        messenger->send(kChannel, BinaryMessage{1}, [&](const BinaryMessage&) { replied = true; });
        drainEvents();
        ASSERT_TRUE(handled);
        messenger->send(kChannel, BinaryMessage{2}, [&](const BinaryMessage&) { replied = true; });
    }
    // The kept reply outlives the messenger: answering or dropping it must be harmless.
    (*kept)(BinaryMessage{3});
    kept.reset();
    drainEvents();
    EXPECT_FALSE(replied);
}

}  // namespace

namespace {

// Host and library each have their own end; both may handle the same channel name.
TEST(ConnectedMessengersTest, EachEndHandlesWhatTheOtherSends) {
    engine::BinaryMessenger host;
    engine::BinaryMessenger library;
    engine::BinaryMessenger::connect(host, library);
    const QString channel = QStringLiteral("shared");
    host.setMessageHandler(channel, [](const engine::BinaryMessage&, engine::MessageReply reply) {
        reply(engine::BinaryMessage{'h'});
    });
    library.setMessageHandler(channel, [](const engine::BinaryMessage&, engine::MessageReply reply) {
        reply(engine::BinaryMessage{'l'});
    });
    std::optional<engine::BinaryMessage> fromHost;
    std::optional<engine::BinaryMessage> fromLibrary;
    host.send(channel, engine::BinaryMessage{1}, [&](const engine::BinaryMessage& r) { fromHost = r; });
    library.send(channel, engine::BinaryMessage{2}, [&](const engine::BinaryMessage& r) { fromLibrary = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fromHost && fromLibrary; }, 2000));
    EXPECT_EQ(*fromHost, engine::BinaryMessage{'l'});
    EXPECT_EQ(*fromLibrary, engine::BinaryMessage{'h'});
}

TEST(ConnectedMessengersTest, APeerThatIsGoneAnswersEmpty) {
    engine::BinaryMessenger host;
    auto library = std::make_unique<engine::BinaryMessenger>();
    engine::BinaryMessenger::connect(host, *library);
    host.setMessageHandler("c", [](const engine::BinaryMessage&, engine::MessageReply reply) {
        reply(engine::BinaryMessage{'h'});
    });
    library.reset();
    std::optional<engine::BinaryMessage> reply;
    host.send("c", engine::BinaryMessage{1}, [&](const engine::BinaryMessage& r) { reply = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 2000));
    EXPECT_TRUE(reply->empty());
}

}  // namespace
