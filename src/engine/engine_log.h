#pragma once

#include <QLoggingCategory>

// Developer log of the engine: dropped messages, malformed bytes, handler failures.
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
