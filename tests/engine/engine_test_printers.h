#pragma once

#include <ostream>

#include "engine/method_result.h"

namespace engine {

// Readable failure output for gtest.
inline void PrintTo(const MethodResult& result, std::ostream* out) {
    *out << result.toDebugString();
}

}  // namespace engine
