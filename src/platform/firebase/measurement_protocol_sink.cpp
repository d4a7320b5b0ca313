#include "platform/firebase/measurement_protocol_sink.h"

#include "platform/firebase/telemetry_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace platform {
namespace {

constexpr int kTransferTimeoutMs = 10000;

}  // namespace

MeasurementProtocolSink::MeasurementProtocolSink(MeasurementProtocolSettings settings,
                                                 std::shared_ptr<TelemetrySink> next)
    : m_settings(std::move(settings)),
      m_next(std::move(next)),
      m_clientId(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

MeasurementProtocolSink::~MeasurementProtocolSink() = default;

void MeasurementProtocolSink::eventLogged(const QString& name,
                                          const std::optional<EventParameters>& parameters) {
    if (m_next) {
        m_next->eventLogged(name, parameters);
    }
    post(name, requestBody(name, parameters));
}

void MeasurementProtocolSink::errorRecorded(const RecordedError& error) {
    if (m_next) {
        m_next->errorRecorded(error);
    }
}

void MeasurementProtocolSink::uiErrorRecorded(const QString& details) {
    if (m_next) {
        m_next->uiErrorRecorded(details);
    }
}

QByteArray MeasurementProtocolSink::requestBody(
    const QString& name, const std::optional<EventParameters>& parameters) const {
    QJsonObject event{{QStringLiteral("name"), name}};
    if (parameters && !parameters->isEmpty()) {
        QJsonObject params;
        for (const auto& [key, value] : *parameters) {
            params.insert(key, QJsonValue::fromVariant(value));
        }
        event.insert(QStringLiteral("params"), params);
    }
    const QJsonObject body{{QStringLiteral("client_id"), m_clientId},
                           {QStringLiteral("events"), QJsonArray{event}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

void MeasurementProtocolSink::post(const QString& name, const QByteArray& body) {
    QUrl url(m_settings.endpoint);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("measurement_id"), m_settings.measurementId);
    query.addQueryItem(QStringLiteral("api_secret"), m_settings.apiSecret);
    url.setQuery(query);

    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply* reply = m_network->post(request, body);
    QObject::connect(reply, &QNetworkReply::finished, m_network.get(), [reply, name] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            // errorString() quotes the address, secret included: log only codes.
            qCDebug(lcTelemetry).noquote()
                << "Analytics event" << name << "not delivered (HTTP status" << status
                << ", network error" << int(reply->error()) << ")";
        }
    });
}

}  // namespace platform
