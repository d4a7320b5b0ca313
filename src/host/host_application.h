#pragma once

#include <QObject>

#include <memory>

#include "core/utils/app_options.h"

namespace engine {
class BinaryMessenger;
}
class AppDelegate;
class MainWindow;

// Owns what the program is made of: the engine's messenger, the main window and the
// application delegate, and starts the library on them.
class HostApplication : public QObject {
    Q_OBJECT
public:
    explicit HostApplication(AppOptions options, QObject* parent = nullptr);
    ~HostApplication() override;

    // Sets everything up and starts the library; the event loop runs afterwards.
    void start();

    AppDelegate& delegate() const { return *m_delegate; }
    MainWindow& mainWindow() const { return *m_window; }

protected:
    // Documents the desktop hands over as events (QFileOpenEvent: macOS's open-file and
    // open-URL requests) go to the delegate like any other.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleScreenshot();

    AppOptions m_options;
    // The engine's two ends: the host's and the library's.
    std::unique_ptr<engine::BinaryMessenger> m_hostMessenger;
    std::unique_ptr<engine::BinaryMessenger> m_libraryMessenger;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<AppDelegate> m_delegate;
};
