#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <memory>

#include "core/theme/app_theme.h"

// A shown, active window the size of the application's.
inline std::unique_ptr<QWidget> makeShownWindow() {
    auto window = std::make_unique<QWidget>();
    window->resize(665, 850);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}

// Applies a theme for one test and then puts back the application's style sheet and palette.
class ScopedAppTheme {
public:
    explicit ScopedAppTheme(AppTheme::Brightness brightness) { AppTheme::apply(brightness); }
    ~ScopedAppTheme() {
        AppTheme::apply(m_brightness);
        qApp->setStyleSheet(m_styleSheet);
        QApplication::setPalette(m_palette);
    }
    ScopedAppTheme(const ScopedAppTheme&) = delete;
    ScopedAppTheme& operator=(const ScopedAppTheme&) = delete;

private:
    AppTheme::Brightness m_brightness = AppTheme::current();
    QString m_styleSheet = qApp->styleSheet();
    QPalette m_palette = QApplication::palette();
};

// Runs the event loop until `done` holds or a generous limit passes; returns `done()`.
template <typename Predicate>
bool waitUntil(Predicate done, int limitMs = 5000) {
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    return done();
}
