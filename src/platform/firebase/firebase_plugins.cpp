#include "platform/firebase/firebase_plugins.h"

#include "platform/firebase/developer_log_sink.h"
#include "platform/firebase/firebase_analytics.h"
#include "platform/firebase/firebase_core.h"
#include "platform/firebase/firebase_crashlytics.h"
#include "platform/firebase/measurement_protocol_sink.h"
#include "platform/platform_registry.h"

namespace platform {

std::shared_ptr<TelemetrySink> makeDefaultTelemetrySink() {
    auto log = std::make_shared<DeveloperLogSink>();
    const MeasurementProtocolSettings settings = MeasurementProtocolSettings::fromBuild();
    if (!settings.isComplete()) {
        return log;
    }
    return std::make_shared<MeasurementProtocolSink>(settings, log);
}

void registerFirebasePlugins(PlatformRegistry& registry) {
    registerFirebasePlugins(registry, makeDefaultTelemetrySink());
}

void registerFirebasePlugins(PlatformRegistry& registry, std::shared_ptr<TelemetrySink> sink) {
    registry.registerFacility<FirebaseAnalytics>(QStringLiteral("firebase_analytics"),
                                                 std::make_shared<FirebaseAnalytics>(sink));
    registry.registerFacility<FirebaseCore>(QStringLiteral("firebase_core"),
                                            std::make_shared<FirebaseCore>());
    registry.registerFacility<FirebaseCrashlytics>(QStringLiteral("firebase_crashlytics"),
                                                   std::make_shared<FirebaseCrashlytics>(sink));
}

}  // namespace platform
