#pragma once

#include <QString>

namespace platform {

// Where the Measurement Protocol sender posts events. All three come from build settings; any
// empty one means no sender is created.
struct MeasurementProtocolSettings {
    QString endpoint;
    QString measurementId;
    QString apiSecret;

    // The values this build was configured with (VELMORA_ANALYTICS_* cache variables).
    static MeasurementProtocolSettings fromBuild();

    bool isComplete() const {
        return !endpoint.isEmpty() && !measurementId.isEmpty() && !apiSecret.isEmpty();
    }
};

}  // namespace platform
