#include "core/services/crashlytics_service.h"

#include "platform/error_hooks.h"
#include "platform/firebase/firebase_core.h"
#include "platform/firebase/firebase_crashlytics.h"
#include "platform/firebase/telemetry_log.h"

using platform::ErrorHooks;
using platform::FirebaseCore;
using platform::FirebaseCrashlytics;

namespace {

// The instance, or nullptr when it cannot be obtained.
std::shared_ptr<FirebaseCrashlytics> crashlyticsInstance() {
    try {
        return FirebaseCrashlytics::instance();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

CrashlyticsService::CrashlyticsService() : m_alive(std::make_shared<int>(0)) {}

CrashlyticsService::~CrashlyticsService() = default;

void CrashlyticsService::initialize() {
    try {
        const auto core = FirebaseCore::instance();
        if (core->apps().isEmpty()) {
            core->initializeApp();
        }
        const auto crashlytics = crashlyticsInstance();
        if (!crashlytics) {
            return;
        }
        crashlytics->setCrashlyticsCollectionEnabled(true);

        const std::weak_ptr<int> alive = m_alive;
        ErrorHooks::setUiErrorHandler([this, alive](const QString& details) {
            if (alive.expired()) {
                ErrorHooks::presentUiError(details);
                return;
            }
            recordUiError(details);
        });
        ErrorHooks::setUnhandledErrorHandler(
            [this, alive](const QString& error, const QString& stack) {
                if (alive.expired()) {
                    return false;
                }
                recordError(error, stack);
                // Reported: the program goes on.
                return true;
            });
        qCDebug(lcTelemetry).noquote() << QStringLiteral(
            "Firebase Crashlytics initialized successfully (collectionEnabled: true)");
    } catch (...) {
        // Without crash reporting the program runs as before.
    }
}

void CrashlyticsService::recordError(const QString& error, const QString& stack) {
    try {
        qCDebug(lcTelemetry).noquote() << QStringLiteral("Recording error: ") + error;
        const auto crashlytics = crashlyticsInstance();
        if (!crashlytics) {
            return;
        }
        crashlytics->recordError(error, stack, /*fatal=*/true, QStringList(), std::nullopt);
    } catch (...) {
    }
}

void CrashlyticsService::recordUiError(const QString& details) {
    try {
        ErrorHooks::presentUiError(details);
        const auto crashlytics = crashlyticsInstance();
        if (!crashlytics) {
            return;
        }
        crashlytics->recordUiError(details);
    } catch (...) {
    }
}
