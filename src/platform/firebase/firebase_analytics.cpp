#include "platform/firebase/firebase_analytics.h"

#include "platform/firebase/firebase_exception.h"
#include "platform/firebase/telemetry_sink.h"
#include "platform/platform_registry.h"

namespace platform {

FirebaseAnalytics::FirebaseAnalytics(std::shared_ptr<TelemetrySink> sink)
    : m_sink(std::move(sink)) {}

std::shared_ptr<FirebaseAnalytics> FirebaseAnalytics::instance() {
    auto analytics = PlatformRegistry::instance().get<FirebaseAnalytics>();
    if (!analytics) {
        throw FirebaseException(QStringLiteral("no-plugin"),
                                QStringLiteral("firebase_analytics is not registered"));
    }
    if (!analytics->m_instanceAvailable) {
        throw FirebaseException(QStringLiteral("unavailable"),
                                QStringLiteral("Firebase Analytics is unavailable"));
    }
    return analytics;
}

void FirebaseAnalytics::logEvent(const QString& name,
                                 const std::optional<EventParameters>& parameters) {
    if (!m_collectionEnabled || !m_sink) {
        return;
    }
    m_sink->eventLogged(name, parameters);
}

}  // namespace platform
