#include "engine/method_channel.h"

#include <exception>

#include <QMetaObject>

#include "engine/codec_error.h"
#include "engine/engine_log.h"

namespace engine {

namespace {

void handleCall(const StandardMethodCodec& codec, const MethodChannel::MethodCallHandler& handler,
                const QString& channel, const BinaryMessage& message, MessageReply reply) {
    MethodCall call;
    try {
        call = codec.decodeMethodCall(message);
    } catch (const CodecError& failure) {
        qCWarning(lcEngine) << "Undecodable call on" << channel << ":" << failure.what();
        reply(codec.encodeErrorEnvelope("decode_error", std::string(failure.what())));
        return;
    }

    const MethodResultSink sink(codec, std::move(reply));
    std::string thrown;
    try {
        handler(call, sink);
        return;
    } catch (const std::exception& failure) {
        thrown = failure.what();
    } catch (...) {
        thrown = "unknown exception";
    }
    qCWarning(lcEngine) << "Handler of" << QString::fromStdString(call.method) << "on" << channel
                        << "threw:" << QString::fromStdString(thrown);
    if (!sink.hasReplied()) {
        sink.error("error", thrown);
    }
}

}  // namespace

MethodChannel::MethodChannel(BinaryMessenger* messenger, QString name,
                             const StandardMethodCodec& codec)
    : m_messenger(messenger), m_name(std::move(name)), m_codec(&codec) {}

MethodChannel::~MethodChannel() = default;

void MethodChannel::invokeMethod(const std::string& method, const EncodableValue& arguments,
                                 ResultCallback onResult) const {
    if (!m_messenger) {
        qCWarning(lcEngine) << "Call of" << QString::fromStdString(method) << "on" << m_name
                            << "dropped: the messenger is gone";
        return;
    }

    BinaryMessage message;
    try {
        message = m_codec->encodeMethodCall(MethodCall{method, arguments});
    } catch (const CodecError& failure) {
        qCWarning(lcEngine) << "Call of" << QString::fromStdString(method) << "on" << m_name
                            << "cannot be encoded:" << failure.what();
        if (onResult) {
            QMetaObject::invokeMethod(
                m_messenger.data(),
                [onResult, result = MethodResult::error("encode_error", failure.what())]() {
                    onResult(result);
                },
                Qt::QueuedConnection);
        }
        return;
    }

    if (!onResult) {
        m_messenger->send(m_name, std::move(message));
        return;
    }
    m_messenger->send(m_name, std::move(message),
                      [codec = m_codec, channel = m_name,
                       onResult = std::move(onResult)](const BinaryMessage& reply) {
                          std::optional<MethodResult> result;
                          try {
                              result = codec->decodeEnvelope(reply);
                          } catch (const CodecError& failure) {
                              qCWarning(lcEngine)
                                  << "Undecodable reply on" << channel << ":" << failure.what();
                              result = MethodResult::error("decode_error", failure.what());
                          }
                          onResult(*result);
                      });
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
    if (!m_messenger) {
        qCWarning(lcEngine) << "Handler for" << m_name << "not set: the messenger is gone";
        return;
    }
    if (!handler) {
        m_messenger->setMessageHandler(m_name, nullptr);
        return;
    }
    m_messenger->setMessageHandler(
        m_name, [alive = std::weak_ptr<const bool>(m_alive), codec = m_codec, channel = m_name,
                 handler = std::move(handler)](const BinaryMessage& message, MessageReply reply) {
            if (alive.expired()) {
                return;  // the reply goes out empty: not implemented
            }
            handleCall(*codec, handler, channel, message, std::move(reply));
        });
}

}  // namespace engine
