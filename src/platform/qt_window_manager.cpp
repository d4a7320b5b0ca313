#include "platform/qt_window_manager.h"

#include <QGuiApplication>
#include <QScreen>

#include <stdexcept>

namespace platform {

QtWindowManager::QtWindowManager(QWidget* window) : m_window(window) {}

QWidget& QtWindowManager::window() const {
    if (!m_window) {
        throw std::runtime_error("The main window no longer exists.");
    }
    return *m_window;
}

void QtWindowManager::ensureInitialized() {
    window();
}

void QtWindowManager::waitUntilReadyToShow(const Options& options, std::function<void()> onReady) {
    QWidget& w = window();
    w.setWindowState(w.windowState() &
                     ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
    if (options.size.isValid()) {
        w.resize(options.size);
    }
    if (options.center) {
        const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame(QPoint(), w.size());
            frame.moveCenter(screen->availableGeometry().center());
            w.move(frame.topLeft());
        }
    }
    if (options.minimumSize.isValid()) {
        w.setMinimumSize(options.minimumSize);
    }
    if (options.maximumSize.isValid()) {
        w.setMaximumSize(options.maximumSize);
    }
    // A Qt window is ready as soon as it exists.
    if (onReady) {
        onReady();
    }
}

void QtWindowManager::setMinimumSize(QSize size) {
    window().setMinimumSize(size);
}

void QtWindowManager::setMaximumSize(QSize size) {
    window().setMaximumSize(size);
}

void QtWindowManager::setResizable(bool resizable) {
    QWidget& w = window();
    if (resizable) {
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        w.setFixedSize(w.size());
    }
}

void QtWindowManager::show() {
    window().show();
}

void QtWindowManager::focus() {
    QWidget& w = window();
    w.raise();
    w.activateWindow();
}

}  // namespace platform
