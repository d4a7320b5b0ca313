#pragma once

#include <optional>
#include <string>

#include "engine/encodable_value.h"

namespace engine {

// The outcome of a method call: a success value, an error (code, optional message, details) or
// the not-implemented reply (no handler on the channel, or the handler does not know the method).
class MethodResult {
public:
    enum class Kind { Success, Error, NotImplemented };

    static MethodResult success(EncodableValue value = {});
    static MethodResult error(std::string code, std::optional<std::string> message = std::nullopt,
                              EncodableValue details = {});
    static MethodResult notImplemented();

    Kind kind() const { return m_kind; }
    bool isSuccess() const { return m_kind == Kind::Success; }
    bool isError() const { return m_kind == Kind::Error; }
    bool isNotImplemented() const { return m_kind == Kind::NotImplemented; }

    // The success value; null for the other kinds.
    const EncodableValue& value() const { return m_value; }
    // Error fields; empty for the other kinds.
    const std::string& errorCode() const { return m_errorCode; }
    const std::optional<std::string>& errorMessage() const { return m_errorMessage; }
    const EncodableValue& errorDetails() const { return m_value; }

    // For logs: "success <value>", "error <code>: <message> <details>", "notImplemented".
    std::string toDebugString() const;

    friend bool operator==(const MethodResult&, const MethodResult&) = default;

private:
    explicit MethodResult(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    EncodableValue m_value;  // success value or error details
    std::string m_errorCode;
    std::optional<std::string> m_errorMessage;
};

}  // namespace engine
