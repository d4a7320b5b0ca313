#include "core/theme/theme_mode_values.h"

ThemeMode ThemeModeValues::fromStored(std::optional<qint64> stored) {
    if (stored == 1) {
        return ThemeMode::light;
    }
    if (stored == 2) {
        return ThemeMode::dark;
    }
    return ThemeMode::system;
}

qint64 ThemeModeValues::toStored(ThemeMode mode) {
    switch (mode) {
        case ThemeMode::light:
            return 1;
        case ThemeMode::dark:
            return 2;
        case ThemeMode::system:
            break;
    }
    return 0;
}

QString ThemeModeValues::name(ThemeMode mode) {
    switch (mode) {
        case ThemeMode::light:
            return QStringLiteral("light");
        case ThemeMode::dark:
            return QStringLiteral("dark");
        case ThemeMode::system:
            break;
    }
    return QStringLiteral("system");
}
