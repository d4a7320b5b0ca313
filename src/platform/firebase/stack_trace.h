#pragma once

#include <QString>

namespace platform {

// The calling thread's stack as text, one frame a line, for crash reports.
class StackTrace {
public:
    // Frames of the caller of current() downwards; `skipFrames` leaves out that many more of the
    // innermost frames. "unavailable" when the platform cannot walk the stack.
    static QString current(int skipFrames = 0);
};

}  // namespace platform
