#pragma once

#include <QSize>

#include <functional>

namespace platform {

// The window manager facility: what the library may do to the main window.
// Any call may throw when the window is gone or the platform refuses; callers guard.
class WindowManager {
public:
    struct Options {
        QSize size;
        bool center = false;
        QSize minimumSize;
        QSize maximumSize;
    };

    virtual ~WindowManager() = default;

    virtual void ensureInitialized() = 0;
    // Leaves full-screen, maximised or minimised state, applies the options, then runs onReady
    // once the window can be shown.
    virtual void waitUntilReadyToShow(const Options& options, std::function<void()> onReady) = 0;
    virtual void setMinimumSize(QSize size) = 0;
    virtual void setMaximumSize(QSize size) = 0;
    virtual void setResizable(bool resizable) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
};

}  // namespace platform
