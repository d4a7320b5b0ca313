#pragma once

#include "platform/firebase/event_parameters.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// One error report as Crashlytics received it.
struct RecordedError {
    QString error;
    QString stack;
    bool fatal = false;
    QStringList information;
    std::optional<QString> reason;
};

// Where the Firebase facilities deliver what they record. The default sink writes the developer
// log; tests put a recording sink in its place. Called on the UI thread; a sink may throw, and the
// callers of the facilities absorb it.
class TelemetrySink {
public:
    virtual ~TelemetrySink() = default;

    // `parameters` is absent when the event carries none.
    virtual void eventLogged(const QString& name,
                             const std::optional<EventParameters>& parameters) = 0;
    virtual void errorRecorded(const RecordedError& error) = 0;
    virtual void uiErrorRecorded(const QString& details) = 0;
};

}  // namespace platform
