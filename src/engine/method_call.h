#pragma once

#include <string>

#include "engine/encodable_value.h"

namespace engine {

// One call on a method channel: the method name and its single argument (null when none).
struct MethodCall {
    std::string method;
    EncodableValue arguments;

    friend bool operator==(const MethodCall&, const MethodCall&) = default;
};

}  // namespace engine
