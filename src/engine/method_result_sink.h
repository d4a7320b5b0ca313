#pragma once

#include <optional>
#include <string>

#include "engine/encodable_value.h"
#include "engine/message_reply.h"
#include "engine/method_result.h"

namespace engine {

class StandardMethodCodec;

// Where a method-call handler puts its single result. Cheap to copy; copies share one reply, so
// a handler may keep a copy and answer later. Only the first answer is sent, later ones are
// logged and ignored. If no copy answers, the caller receives notImplemented once the last copy is
// gone. The codec must outlive the sink. Use on the messenger's thread only.
class MethodResultSink {
public:
    MethodResultSink(const StandardMethodCodec& codec, MessageReply reply);

    void success(const EncodableValue& value = {}) const;
    void error(const std::string& code, const std::optional<std::string>& message = std::nullopt,
               const EncodableValue& details = {}) const;
    void notImplemented() const;
    void send(const MethodResult& result) const;

    bool hasReplied() const { return m_reply.hasReplied(); }

private:
    const StandardMethodCodec* m_codec;
    MessageReply m_reply;
};

}  // namespace engine
