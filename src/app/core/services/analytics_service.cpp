#include "core/services/analytics_service.h"

#include "platform/firebase/firebase_analytics.h"
#include "platform/firebase/firebase_core.h"
#include "platform/firebase/telemetry_log.h"

#include <limits>

using platform::EventParameters;
using platform::FirebaseAnalytics;
using platform::FirebaseCore;

namespace {

// The instance, or nullptr when it cannot be obtained.
std::shared_ptr<FirebaseAnalytics> analyticsInstance() {
    try {
        return FirebaseAnalytics::instance();
    } catch (...) {
        return nullptr;
    }
}

QString cutText(const QString& text) {
    if (text.size() <= AnalyticsService::kMaxValueLength) {
        return text;
    }
    qsizetype length = AnalyticsService::kMaxValueLength;
    // Never keep half of a surrogate pair: the result would not be valid text.
    if (text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

}  // namespace

void AnalyticsService::initialize() {
    try {
        const auto core = FirebaseCore::instance();
        if (core->apps().isEmpty()) {
            core->initializeApp();
        }
        const auto analytics = analyticsInstance();
        if (!analytics) {
            return;
        }
        analytics->setAnalyticsCollectionEnabled(true);
        qCDebug(lcTelemetry).noquote()
            << QStringLiteral("Firebase Analytics initialized (collectionEnabled: true)");
    } catch (...) {
        // Telemetry never affects the program: an uninitialised service just stays inert.
    }
}

void AnalyticsService::logEvent(const QString& name, const EventParameters& parameters) {
    try {
        qCDebug(lcTelemetry).noquote()
            << QStringLiteral("Tracking event: ") + name + QStringLiteral(" | params: ") +
                   platform::formatEventParameters(
                       parameters.isEmpty() ? std::nullopt : std::optional(parameters));
        const EventParameters cleaned = cleanParameters(parameters);
        const auto analytics = analyticsInstance();
        if (!analytics) {
            return;
        }
        analytics->logEvent(name, cleaned.isEmpty() ? std::nullopt : std::optional(cleaned));
    } catch (...) {
        try {
            qCDebug(lcTelemetry).noquote() << QStringLiteral("Failed to log event: ") + name;
        } catch (...) {
        }
    }
}

EventParameters AnalyticsService::cleanParameters(const EventParameters& parameters) {
    EventParameters cleaned;
    cleaned.reserve(parameters.size());
    for (const auto& [key, value] : parameters) {
        if (value.isNull()) {
            continue;
        }
        switch (value.typeId()) {
            case QMetaType::Bool:
                cleaned.append({key, qint64(value.toBool() ? 1 : 0)});
                break;
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
                cleaned.append({key, value.toLongLong()});
                break;
            case QMetaType::ULongLong: {
                const qulonglong number = value.toULongLong();
                // Integers are signed 64-bit on the wire; larger ones travel as real numbers.
                if (number <= qulonglong(std::numeric_limits<qint64>::max())) {
                    cleaned.append({key, qint64(number)});
                } else {
                    cleaned.append({key, double(number)});
                }
                break;
            }
            case QMetaType::Float:
            case QMetaType::Double:
                cleaned.append({key, value.toDouble()});
                break;
            default:
                cleaned.append({key, cutText(platform::variantText(value))});
                break;
        }
    }
    return cleaned;
}

qint64 AnalyticsService::bytesToRoundedKb(qint64 bytes) {
    // Integer arithmetic: exact for every size, halves go away from zero.
    const qint64 whole = bytes / 1024;
    const qint64 rest = bytes % 1024;
    if (rest >= 512) {
        return whole + 1;
    }
    if (rest <= -512) {
        return whole - 1;
    }
    return whole;
}
