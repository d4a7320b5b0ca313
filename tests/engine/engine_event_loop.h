#pragma once

#include <functional>

#include <QCoreApplication>
#include <QTest>

namespace engine_test {

// Runs the event loop until `done` holds; false if it never does (a generous bound, not a timing
// assertion).
inline bool pumpUntil(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 5000);
}

// Processes everything queued so far, including what those events queue in turn, so a test can
// check that something did NOT happen.
inline void drainEvents() {
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

}  // namespace engine_test
