#pragma once

#include <QString>

#include <exception>
#include <memory>

#include "core/dependency_injection/service_registry.h"
#include "core/services/analytics_service.h"

// State holders log usage events only when the analytics service is registered; without it
// they keep none and log nothing.
inline std::shared_ptr<AnalyticsService> analyticsIfRegistered() {
    return sl.isRegistered<AnalyticsService>() ? sl.get<AnalyticsService>() : nullptr;
}

// The text a state holder shows for a failure.
inline QString failureText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}
