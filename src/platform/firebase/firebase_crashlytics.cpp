#include "platform/firebase/firebase_crashlytics.h"

#include "platform/firebase/firebase_exception.h"
#include "platform/firebase/stack_trace.h"
#include "platform/firebase/telemetry_sink.h"
#include "platform/platform_registry.h"

namespace platform {

FirebaseCrashlytics::FirebaseCrashlytics(std::shared_ptr<TelemetrySink> sink)
    : m_sink(std::move(sink)) {}

std::shared_ptr<FirebaseCrashlytics> FirebaseCrashlytics::instance() {
    auto crashlytics = PlatformRegistry::instance().get<FirebaseCrashlytics>();
    if (!crashlytics) {
        throw FirebaseException(QStringLiteral("no-plugin"),
                                QStringLiteral("firebase_crashlytics is not registered"));
    }
    if (!crashlytics->m_instanceAvailable) {
        throw FirebaseException(QStringLiteral("unavailable"),
                                QStringLiteral("Firebase Crashlytics is unavailable"));
    }
    return crashlytics;
}

void FirebaseCrashlytics::recordError(const QString& error, const QString& stack, bool fatal,
                                      const QStringList& information,
                                      const std::optional<QString>& reason) {
    if (!m_collectionEnabled || !m_sink) {
        return;
    }
    RecordedError report;
    report.error = error;
    // Without a stack, the place of the report is the best we have.
    report.stack = stack.trimmed().isEmpty() ? StackTrace::current() : stack;
    report.fatal = fatal;
    report.information = information;
    report.reason = reason;
    m_sink->errorRecorded(report);
}

void FirebaseCrashlytics::recordUiError(const QString& details) {
    if (!m_collectionEnabled || !m_sink) {
        return;
    }
    m_sink->uiErrorRecorded(details);
}

}  // namespace platform
