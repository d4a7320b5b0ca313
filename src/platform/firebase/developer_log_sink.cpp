#include "platform/firebase/developer_log_sink.h"

#include "platform/firebase/telemetry_log.h"

namespace platform {

void DeveloperLogSink::eventLogged(const QString& name,
                                   const std::optional<EventParameters>& parameters) {
    qCInfo(lcTelemetry).noquote() << "Analytics event" << name << formatEventParameters(parameters);
}

void DeveloperLogSink::errorRecorded(const RecordedError& error) {
    qCInfo(lcTelemetry).noquote() << (error.fatal ? "Crash report (fatal):" : "Crash report:")
                                  << error.error;
    if (error.reason) {
        qCInfo(lcTelemetry).noquote() << "  reason:" << *error.reason;
    }
    for (const QString& line : error.information) {
        qCInfo(lcTelemetry).noquote() << "  " << line;
    }
    qCDebug(lcTelemetry).noquote() << error.stack;
}

void DeveloperLogSink::uiErrorRecorded(const QString& details) {
    qCInfo(lcTelemetry).noquote() << "UI error report:" << details;
}

}  // namespace platform
