#include "platform/firebase/firebase_core.h"

#include "platform/firebase/firebase_exception.h"
#include "platform/firebase/telemetry_log.h"
#include "platform/platform_registry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

std::shared_ptr<FirebaseCore> FirebaseCore::instance() {
    auto core = PlatformRegistry::instance().get<FirebaseCore>();
    if (!core) {
        throw FirebaseException(QStringLiteral("no-plugin"),
                                QStringLiteral("firebase_core is not registered"));
    }
    return core;
}

void FirebaseCore::initializeApp() {
    if (m_initializationFails) {
        throw FirebaseException(QStringLiteral("initialization-failed"),
                                QStringLiteral("the default app could not be initialised"));
    }
    if (m_apps.contains(kDefaultAppName)) {
        throw FirebaseException(QStringLiteral("duplicate-app"),
                                QStringLiteral("the default app already exists"));
    }
    m_options = readConfiguration();
    m_apps.append(kDefaultAppName);
    qCDebug(lcTelemetry) << "Firebase default app initialised with" << m_options.size()
                         << "options";
}

QVariantMap FirebaseCore::readConfiguration() {
    const QString path = qEnvironmentVariable(kConfigEnvironmentVariable);
    if (path.isEmpty()) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcTelemetry) << "Firebase configuration not readable:" << path;
        return {};
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        qCDebug(lcTelemetry) << "Firebase configuration is not a JSON object:" << path;
        return {};
    }
    return document.object().toVariantMap();
}

}  // namespace platform
