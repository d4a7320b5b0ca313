#pragma once

#include <QApplication>
#include <QEvent>

namespace platform {

// The program's QApplication: exceptions thrown by event handlers never unwind through the event
// loop. Errors in asynchronous work (queued invocations, timers, socket notifications) go to the
// unhandled-error hook, all others (paint, layout, input, ...) to the UI-error hook; either way
// the event counts as not handled and the program goes on.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // What notify() does around the delivery: runs `deliver` and routes any exception it throws
    // to the error hooks. Public so the routing can be exercised without a second application.
    template <typename Deliver>
    static bool deliverGuarded(QObject* receiver, QEvent* event, Deliver&& deliver) {
        // Taken before delivery: the handler may delete the receiver before it throws.
        const char* receiverClass =
            receiver != nullptr ? receiver->metaObject()->className() : "no receiver";
        const QEvent::Type type = event != nullptr ? event->type() : QEvent::None;
        try {
            return deliver();
        } catch (...) {
            reportDeliveryFailure(receiverClass, type);
        }
        return false;
    }

private:
    // Call inside a catch block.
    static void reportDeliveryFailure(const char* receiverClass, QEvent::Type type);
};

}  // namespace platform
