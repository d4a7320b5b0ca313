#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/method_call.h"
#include "engine/method_result.h"
#include "engine/standard_message_codec.h"

namespace engine {

// Method calls and their replies on top of StandardMessageCodec:
// - a call is the method name (a string value) followed by one argument value;
// - a success reply is byte 0 followed by the value;
// - an error reply is byte 1, the code (string), the message (string or null), the details;
// - the not-implemented reply is an empty message.
//
// Decoding throws CodecError for malformed input, including bytes left over after the last field,
// a method name or error code that is not a string, and a first envelope byte other than 0 or 1.
// Stateless; instance() may be shared freely.
class StandardMethodCodec {
public:
    static const StandardMethodCodec& instance();

    std::vector<std::uint8_t> encodeMethodCall(const MethodCall& call) const;
    MethodCall decodeMethodCall(std::span<const std::uint8_t> message) const;

    std::vector<std::uint8_t> encodeSuccessEnvelope(const EncodableValue& value = {}) const;
    std::vector<std::uint8_t> encodeErrorEnvelope(
        const std::string& code, const std::optional<std::string>& message = std::nullopt,
        const EncodableValue& details = {}) const;
    // Empty: the reply of a channel that does not implement the method.
    std::vector<std::uint8_t> encodeNotImplemented() const { return {}; }
    // Any MethodResult as its reply bytes.
    std::vector<std::uint8_t> encodeResult(const MethodResult& result) const;

    // An empty message decodes to MethodResult::notImplemented().
    MethodResult decodeEnvelope(std::span<const std::uint8_t> envelope) const;

private:
    const StandardMessageCodec& m_messageCodec = StandardMessageCodec::instance();
};

}  // namespace engine
