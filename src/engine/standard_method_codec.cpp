#include "engine/standard_method_codec.h"

#include "engine/byte_reader.h"
#include "engine/byte_writer.h"
#include "engine/codec_error.h"

namespace engine {

namespace {

constexpr std::uint8_t kSuccessEnvelope = 0;
constexpr std::uint8_t kErrorEnvelope = 1;

void requireEnd(const ByteReader& reader, const char* what) {
    if (!reader.atEnd()) {
        throw CodecError::corrupted(std::to_string(reader.remaining()) +
                                    " unexpected bytes after the " + what);
    }
}

}  // namespace

const StandardMethodCodec& StandardMethodCodec::instance() {
    static const StandardMethodCodec codec;
    return codec;
}

std::vector<std::uint8_t> StandardMethodCodec::encodeMethodCall(const MethodCall& call) const {
    std::vector<std::uint8_t> bytes;
    ByteWriter writer(bytes);
    m_messageCodec.writeValue(writer, EncodableValue(call.method));
    m_messageCodec.writeValue(writer, call.arguments);
    return bytes;
}

MethodCall StandardMethodCodec::decodeMethodCall(std::span<const std::uint8_t> message) const {
    ByteReader reader(message);
    EncodableValue method = m_messageCodec.readValue(reader);
    if (!method.is<std::string>()) {
        throw CodecError::corrupted("method name is not a string");
    }
    EncodableValue arguments = m_messageCodec.readValue(reader);
    requireEnd(reader, "method call");
    return MethodCall{std::move(method.get<std::string>()), std::move(arguments)};
}

std::vector<std::uint8_t> StandardMethodCodec::encodeSuccessEnvelope(
    const EncodableValue& value) const {
    std::vector<std::uint8_t> bytes;
    ByteWriter writer(bytes);
    writer.writeByte(kSuccessEnvelope);
    m_messageCodec.writeValue(writer, value);
    return bytes;
}

std::vector<std::uint8_t> StandardMethodCodec::encodeErrorEnvelope(
    const std::string& code, const std::optional<std::string>& message,
    const EncodableValue& details) const {
    std::vector<std::uint8_t> bytes;
    ByteWriter writer(bytes);
    writer.writeByte(kErrorEnvelope);
    m_messageCodec.writeValue(writer, EncodableValue(code));
    m_messageCodec.writeValue(writer, message ? EncodableValue(*message) : EncodableValue());
    m_messageCodec.writeValue(writer, details);
    return bytes;
}

std::vector<std::uint8_t> StandardMethodCodec::encodeResult(const MethodResult& result) const {
    switch (result.kind()) {
        case MethodResult::Kind::Success:
            return encodeSuccessEnvelope(result.value());
        case MethodResult::Kind::Error:
            return encodeErrorEnvelope(result.errorCode(), result.errorMessage(),
                                       result.errorDetails());
        case MethodResult::Kind::NotImplemented:
            break;
    }
    return encodeNotImplemented();
}

MethodResult StandardMethodCodec::decodeEnvelope(std::span<const std::uint8_t> envelope) const {
    if (envelope.empty()) {
        return MethodResult::notImplemented();
    }
    ByteReader reader(envelope);
    const std::uint8_t kind = reader.readByte();
    if (kind == kSuccessEnvelope) {
        EncodableValue value = m_messageCodec.readValue(reader);
        requireEnd(reader, "success envelope");
        return MethodResult::success(std::move(value));
    }
    if (kind != kErrorEnvelope) {
        throw CodecError::corrupted("unknown envelope byte " + std::to_string(kind));
    }
    EncodableValue code = m_messageCodec.readValue(reader);
    if (!code.is<std::string>()) {
        throw CodecError::corrupted("error code is not a string");
    }
    EncodableValue message = m_messageCodec.readValue(reader);
    if (!message.isNull() && !message.is<std::string>()) {
        throw CodecError::corrupted("error message is neither a string nor null");
    }
    EncodableValue details = m_messageCodec.readValue(reader);
    requireEnd(reader, "error envelope");
    std::optional<std::string> text;
    if (!message.isNull()) {
        text = std::move(message.get<std::string>());
    }
    return MethodResult::error(std::move(code.get<std::string>()), std::move(text),
                               std::move(details));
}

}  // namespace engine
