#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <memory>

// A shown, active window the size of the application's.
inline std::unique_ptr<QWidget> makeShownWindow() {
    auto window = std::make_unique<QWidget>();
    window->resize(665, 850);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}

// Runs the event loop until `done` holds or a generous limit passes; returns `done()`.
template <typename Predicate>
bool waitUntil(Predicate done, int limitMs = 5000) {
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    return done();
}
