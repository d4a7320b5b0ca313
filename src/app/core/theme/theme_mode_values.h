#pragma once

#include <QString>
#include <optional>

#include "core/theme/theme_mode.h"

// Conversions between ThemeMode and its stored integer.
class ThemeModeValues {
public:
    // None, 0 and any number other than 1 or 2 mean follow the system.
    static ThemeMode fromStored(std::optional<qint64> stored);
    static qint64 toStored(ThemeMode mode);
    // "system", "light" or "dark".
    static QString name(ThemeMode mode);
};
