#include "core/services/window_service.h"

#include <QDebug>

#include <exception>

void WindowService::initialize() {
    if (m_initialized) {
        return;
    }
    try {
        if (!m_windowManager) {
            throw std::runtime_error("no window manager");
        }
        const QSize size(kWidth, kHeight);
        m_windowManager->ensureInitialized();
        platform::WindowManager::Options options;
        options.size = size;
        options.center = true;
        options.minimumSize = size;
        options.maximumSize = size;
        auto manager = m_windowManager;
        m_windowManager->waitUntilReadyToShow(options, [manager, size] {
            manager->setMinimumSize(size);
            manager->setMaximumSize(size);
            manager->setResizable(false);
            manager->show();
            manager->focus();
        });
        m_windowManager->setMinimumSize(size);
        m_windowManager->setMaximumSize(size);
        m_windowManager->setResizable(false);
        m_initialized = true;
        qDebug().noquote() << QStringLiteral("Window initialized with fixed size %1x%2")
                                  .arg(QString::number(double(kWidth), 'f', 1),
                                       QString::number(double(kHeight), 'f', 1));
    } catch (const std::exception& error) {
        qDebug() << "Window set-up failed:" << error.what();
    } catch (...) {
        qDebug() << "Window set-up failed.";
    }
}

WindowService::WindowService(std::shared_ptr<platform::WindowManager> windowManager)
    : m_windowManager(std::move(windowManager)) {}
