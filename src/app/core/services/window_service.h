#pragma once

#include <memory>

#include "platform/window_manager.h"

// Fixes the main window at 665 x 850, centred and not resizable, and shows it.
// Safe to call again: after the first success it does nothing; a failure is swallowed and the
// next call tries again.
class WindowService {
public:
    static constexpr int kWidth = 665;
    static constexpr int kHeight = 850;

    explicit WindowService(std::shared_ptr<platform::WindowManager> windowManager);

    void initialize();
    bool isInitialized() const { return m_initialized; }

private:
    std::shared_ptr<platform::WindowManager> m_windowManager;
    bool m_initialized = false;
};
