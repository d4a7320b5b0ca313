#include "platform/error_hooks.h"

#include "platform/firebase/stack_trace.h"

#include <QDebug>

#include <atomic>
#include <cstdlib>
#include <exception>

namespace platform {
namespace {

ErrorHooks::UiErrorHandler& uiHandler() {
    static ErrorHooks::UiErrorHandler handler;
    return handler;
}

ErrorHooks::UnhandledErrorHandler& unhandledHandler() {
    static ErrorHooks::UnhandledErrorHandler handler;
    return handler;
}

std::terminate_handler g_previousTerminate = nullptr;
std::atomic_bool g_terminateInstalled{false};
std::atomic_int g_uiErrorsPresented{0};

QString exceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

// Reports the exception that reached std::terminate, then lets the process end as it would have.
[[noreturn]] void onTerminate() {
    static std::atomic_bool entered{false};
    if (!entered.exchange(true)) {
        const std::exception_ptr error = std::current_exception();
        const QString text = error ? exceptionText(error)
                                   : QStringLiteral("terminate called without an active exception");
        try {
            // The stack still holds the throw site: the unwinder calls terminate before unwinding.
            ErrorHooks::reportUnhandledError(text, StackTrace::current());
        } catch (...) {
        }
    }
    if (g_previousTerminate != nullptr) {
        g_previousTerminate();
    }
    std::abort();
}

}  // namespace

void ErrorHooks::setUiErrorHandler(UiErrorHandler handler) {
    uiHandler() = std::move(handler);
}

void ErrorHooks::setUnhandledErrorHandler(UnhandledErrorHandler handler) {
    unhandledHandler() = std::move(handler);
    if (!g_terminateInstalled.exchange(true)) {
        g_previousTerminate = std::set_terminate(onTerminate);
    }
}

void ErrorHooks::reportUiError(const QString& details) {
    const UiErrorHandler handler = uiHandler();
    if (!handler) {
        presentUiError(details);
        return;
    }
    try {
        handler(details);
    } catch (...) {
        qCritical().noquote() << "UI error handler failed on:" << details;
    }
}

bool ErrorHooks::reportUnhandledError(const QString& error, const QString& stack) {
    const UnhandledErrorHandler handler = unhandledHandler();
    bool handled = false;
    if (handler) {
        try {
            handled = handler(error, stack);
        } catch (...) {
            handled = false;
        }
    }
    if (!handled) {
        qCritical().noquote() << "Unhandled error:" << error;
    }
    return handled;
}

void ErrorHooks::presentUiError(const QString& details) {
    if (g_uiErrorsPresented.fetch_add(1) == 0) {
        qWarning().noquote() << "════════ Exception caught by the UI toolkit ════════\n" << details;
        return;
    }
    // Repeats are usually the same fault on every repaint: one line each keeps the log readable.
    qWarning().noquote() << "Another exception was thrown:"
                         << details.section(QLatin1Char('\n'), 0, 0);
}

QString ErrorHooks::currentExceptionText() {
    const std::exception_ptr error = std::current_exception();
    return error ? exceptionText(error) : QStringLiteral("unknown exception");
}

}  // namespace platform
