#pragma once

#include <functional>
#include <unordered_map>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include "engine/message_reply.h"

namespace engine {

// One end of the byte-message link between the host and the library, inside one process.
// Two ends joined with connect() talk to each other: send() on one end is handled by the handler
// the other end set for that channel, so the host and the library can both have a handler on
// the same channel name. An end without a peer delivers to its own handlers (a loopback).
//
// Single-threaded: create it on the UI thread and call it only there. Every delivery goes through
// that thread's event loop: a handler never runs inside send(), and a reply callback never runs
// inside send() or inside the handler's reply call.
//
// A message to a channel without handler gets an empty reply (read as "not implemented"). A handler
// that throws is logged; unless it kept its MessageReply, the sender then gets an empty reply.
// Messages and replies still queued when either end is destroyed are dropped.
class BinaryMessenger : public QObject {
public:
    using ReplyCallback = std::function<void(const BinaryMessage& reply)>;
    using MessageHandler = std::function<void(const BinaryMessage& message, MessageReply reply)>;

    explicit BinaryMessenger(QObject* parent = nullptr);
    ~BinaryMessenger() override;

    // Joins two ends; each then delivers to the other. Replaces earlier peers.
    static void connect(BinaryMessenger& first, BinaryMessenger& second);
    BinaryMessenger* peer() const { return m_peer; }

    // `reply` (optional) receives exactly one reply, later, on this thread.
    void send(const QString& channel, BinaryMessage message, ReplyCallback reply = {});
    void send(const QString& channel, const QByteArray& message, ReplyCallback reply = {});

    // Replaces the channel's handler; a null handler removes it.
    void setMessageHandler(const QString& channel, MessageHandler handler);
    bool hasMessageHandler(const QString& channel) const;

private:
    struct QStringHash {
        std::size_t operator()(const QString& text) const { return qHash(text); }
    };

    void deliverMessage(const QString& channel, const BinaryMessage& message, ReplyCallback reply);
    void postReply(ReplyCallback callback, BinaryMessage reply);

    std::unordered_map<QString, MessageHandler, QStringHash> m_handlers;
    QPointer<BinaryMessenger> m_peer;
    bool m_linked = false;
};

}  // namespace engine
