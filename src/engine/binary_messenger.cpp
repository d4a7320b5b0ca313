#include "engine/binary_messenger.h"

#include <exception>

#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include "engine/engine_log.h"

namespace engine {

BinaryMessenger::BinaryMessenger(QObject* parent) : QObject(parent) {}

BinaryMessenger::~BinaryMessenger() = default;

void BinaryMessenger::connect(BinaryMessenger& first, BinaryMessenger& second) {
    first.m_peer = &second;
    second.m_peer = &first;
    first.m_linked = second.m_linked = true;
}

void BinaryMessenger::send(const QString& channel, BinaryMessage message, ReplyCallback reply) {
    Q_ASSERT(QThread::currentThread() == thread());
    QMetaObject::invokeMethod(
        this,
        [this, channel, message = std::move(message), reply = std::move(reply)]() {
            deliverMessage(channel, message, reply);
        },
        Qt::QueuedConnection);
}

void BinaryMessenger::send(const QString& channel, const QByteArray& message, ReplyCallback reply) {
    send(channel, BinaryMessage(message.begin(), message.end()), std::move(reply));
}

void BinaryMessenger::setMessageHandler(const QString& channel, MessageHandler handler) {
    Q_ASSERT(QThread::currentThread() == thread());
    if (handler) {
        m_handlers[channel] = std::move(handler);
    } else {
        m_handlers.erase(channel);
    }
}

bool BinaryMessenger::hasMessageHandler(const QString& channel) const {
    return m_handlers.find(channel) != m_handlers.end();
}

void BinaryMessenger::deliverMessage(const QString& channel, const BinaryMessage& message,
                                     ReplyCallback reply) {
    MessageReply replyHandle;
    if (reply) {
        replyHandle = MessageReply([messenger = QPointer<BinaryMessenger>(this),
                                    callback = std::move(reply)](BinaryMessage bytes) mutable {
            if (messenger) {
                messenger->postReply(std::move(callback), std::move(bytes));
            }
        });
    }

    // The peer handles what this end sends; without a peer, this end handles it itself.
    // A peer that is gone handles nothing.
    if (m_linked && !m_peer) {
        qCDebug(lcEngine) << "Peer gone; dropping message on" << channel;
        replyHandle({});
        return;
    }
    const BinaryMessenger& receiver = m_peer ? *m_peer : *this;
    const auto it = receiver.m_handlers.find(channel);
    if (it == receiver.m_handlers.end()) {
        qCDebug(lcEngine) << "No handler on channel" << channel << "- replying empty";
        replyHandle({});
        return;
    }
    // A copy: the handler may replace or remove itself while it runs.
    const MessageHandler handler = it->second;
    try {
        handler(message, std::move(replyHandle));
    } catch (const std::exception& error) {
        qCWarning(lcEngine) << "Handler on channel" << channel << "threw:" << error.what();
    } catch (...) {
        qCWarning(lcEngine) << "Handler on channel" << channel << "threw an unknown exception";
    }
}

void BinaryMessenger::postReply(ReplyCallback callback, BinaryMessage reply) {
    QMetaObject::invokeMethod(
        this,
        [callback = std::move(callback), reply = std::move(reply)]() {
            // Nothing may escape into the event loop.
            try {
                callback(reply);
            } catch (const std::exception& error) {
                qCWarning(lcEngine) << "Reply callback threw:" << error.what();
            } catch (...) {
                qCWarning(lcEngine) << "Reply callback threw an unknown exception";
            }
        },
        Qt::QueuedConnection);
}

}  // namespace engine
