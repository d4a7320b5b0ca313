#pragma once

#include "platform/firebase/telemetry_sink.h"

namespace platform {

// Default sink: writes every event and report to the developer log ("velmora.telemetry").
class DeveloperLogSink : public TelemetrySink {
public:
    void eventLogged(const QString& name,
                     const std::optional<EventParameters>& parameters) override;
    void errorRecorded(const RecordedError& error) override;
    void uiErrorRecorded(const QString& details) override;
};

}  // namespace platform
