#include "platform/firebase/measurement_protocol_settings.h"

#include "platform/firebase/analytics_build_settings.h"

namespace platform {

MeasurementProtocolSettings MeasurementProtocolSettings::fromBuild() {
    return MeasurementProtocolSettings{
        QString::fromUtf8(VELMORA_ANALYTICS_ENDPOINT).trimmed(),
        QString::fromUtf8(VELMORA_ANALYTICS_MEASUREMENT_ID).trimmed(),
        QString::fromUtf8(VELMORA_ANALYTICS_API_SECRET).trimmed()};
}

}  // namespace platform
