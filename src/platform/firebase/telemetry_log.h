#pragma once

#include <QLoggingCategory>

// Developer log of the telemetry layer and services. Nothing here reaches the user or a file.
Q_DECLARE_LOGGING_CATEGORY(lcTelemetry)
