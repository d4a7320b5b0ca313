#pragma once

#include <QString>

#include <functional>

namespace platform {

// The process-wide error hooks the crash reporter installs:
// - the UI-error hook receives exceptions that escaped an event handler while the toolkit was
//   painting, laying out or handling input (GuardedApplication catches them);
// - the unhandled-error hook receives exceptions that escaped asynchronous work (a queued
//   invocation, a timer) and, through std::terminate, exceptions that escaped everything.
//   Its answer says whether it took the error; a caught error never ends the process, but an
//   exception that reached std::terminate still does once it has been reported.
// Handlers are set and called on the UI thread (the terminate hook may run on any thread).
class ErrorHooks {
public:
    using UiErrorHandler = std::function<void(const QString& details)>;
    using UnhandledErrorHandler = std::function<bool(const QString& error, const QString& stack)>;

    // An empty handler removes the hook.
    static void setUiErrorHandler(UiErrorHandler handler);
    // Also installs the terminate handler, once.
    static void setUnhandledErrorHandler(UnhandledErrorHandler handler);

    // Hands the error to the UI-error hook; without one, presents it on the console.
    static void reportUiError(const QString& details);
    // Hands the error to the unhandled-error hook and returns its answer; without one, or when
    // the hook did not take it, the error is logged as critical and false is returned.
    static bool reportUnhandledError(const QString& error, const QString& stack);

    // The toolkit's console presentation of a UI error: the first in full, later ones in a line.
    static void presentUiError(const QString& details);

    // Text of the exception currently being handled; call inside a catch block.
    static QString currentExceptionText();
};

}  // namespace platform
