#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/window_manager.h"

namespace platform {

// Window manager over one top-level Qt window (the host's main window).
class QtWindowManager : public WindowManager {
public:
    explicit QtWindowManager(QWidget* window);

    void ensureInitialized() override;
    void waitUntilReadyToShow(const Options& options, std::function<void()> onReady) override;
    void setMinimumSize(QSize size) override;
    void setMaximumSize(QSize size) override;
    void setResizable(bool resizable) override;
    void show() override;
    void focus() override;

private:
    QWidget& window() const;

    QPointer<QWidget> m_window;
};

}  // namespace platform
