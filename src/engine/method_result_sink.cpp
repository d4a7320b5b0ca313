#include "engine/method_result_sink.h"

#include "engine/codec_error.h"
#include "engine/engine_log.h"
#include "engine/standard_method_codec.h"

namespace engine {

MethodResultSink::MethodResultSink(const StandardMethodCodec& codec, MessageReply reply)
    : m_codec(&codec), m_reply(std::move(reply)) {}

void MethodResultSink::success(const EncodableValue& value) const {
    send(MethodResult::success(value));
}

void MethodResultSink::error(const std::string& code, const std::optional<std::string>& message,
                             const EncodableValue& details) const {
    send(MethodResult::error(code, message, details));
}

void MethodResultSink::notImplemented() const {
    send(MethodResult::notImplemented());
}

void MethodResultSink::send(const MethodResult& result) const {
    if (m_reply.hasReplied()) {
        qCWarning(lcEngine) << "Method result sent twice; ignoring"
                            << QString::fromStdString(result.toDebugString());
        return;
    }
    BinaryMessage bytes;
    try {
        bytes = m_codec->encodeResult(result);
    } catch (const CodecError& failure) {
        // The caller still gets an answer it can read.
        qCWarning(lcEngine) << "Method result cannot be encoded:" << failure.what();
        bytes = m_codec->encodeErrorEnvelope("encode_error", std::string(failure.what()));
    }
    m_reply(std::move(bytes));
}

}  // namespace engine
