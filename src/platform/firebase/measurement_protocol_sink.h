#pragma once

#include "platform/firebase/measurement_protocol_settings.h"
#include "platform/firebase/telemetry_sink.h"

#include <QByteArray>

#include <memory>

class QNetworkAccessManager;

namespace platform {

// Posts each analytics event as Measurement Protocol JSON to the configured endpoint and passes
// everything on to `next` (the developer log). Error reports are not sent, only passed on.
// Sending is fire-and-forget on the UI thread's event loop; failures are logged without the
// address, which carries the API secret.
class MeasurementProtocolSink : public TelemetrySink {
public:
    MeasurementProtocolSink(MeasurementProtocolSettings settings,
                            std::shared_ptr<TelemetrySink> next);
    ~MeasurementProtocolSink() override;

    void eventLogged(const QString& name,
                     const std::optional<EventParameters>& parameters) override;
    void errorRecorded(const RecordedError& error) override;
    void uiErrorRecorded(const QString& details) override;

    // The JSON body posted for one event.
    QByteArray requestBody(const QString& name,
                           const std::optional<EventParameters>& parameters) const;

private:
    void post(const QString& name, const QByteArray& body);

    MeasurementProtocolSettings m_settings;
    std::shared_ptr<TelemetrySink> m_next;
    // Pseudonymous id of this run of the program; not stored, so runs are not linked.
    QString m_clientId;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

}  // namespace platform
