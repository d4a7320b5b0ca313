#include "engine/method_result.h"

namespace engine {

MethodResult MethodResult::success(EncodableValue value) {
    MethodResult result(Kind::Success);
    result.m_value = std::move(value);
    return result;
}

MethodResult MethodResult::error(std::string code, std::optional<std::string> message,
                                 EncodableValue details) {
    MethodResult result(Kind::Error);
    result.m_errorCode = std::move(code);
    result.m_errorMessage = std::move(message);
    result.m_value = std::move(details);
    return result;
}

MethodResult MethodResult::notImplemented() {
    return MethodResult(Kind::NotImplemented);
}

std::string MethodResult::toDebugString() const {
    switch (m_kind) {
        case Kind::Success:
            return "success " + m_value.toDebugString();
        case Kind::Error:
            return "error " + m_errorCode + ": " + m_errorMessage.value_or("(no message)") + " " +
                   m_value.toDebugString();
        case Kind::NotImplemented:
            break;
    }
    return "notImplemented";
}

}  // namespace engine
