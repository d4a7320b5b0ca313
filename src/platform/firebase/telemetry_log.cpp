#include "platform/firebase/telemetry_log.h"

Q_LOGGING_CATEGORY(lcTelemetry, "velmora.telemetry")
