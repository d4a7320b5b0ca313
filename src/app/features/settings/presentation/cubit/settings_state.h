#pragma once

#include <QString>

#include <optional>

#include "core/theme/theme_mode.h"

struct SettingsState {
    // Fields to change in a copy; those not given keep their value, `error` included: an error
    // stays until another one replaces it.
    struct Changes {
        std::optional<ThemeMode> themeMode{};
        std::optional<bool> keepScreenOn{};
        std::optional<QString> languageCode{};
        std::optional<bool> isLoading{};
        std::optional<QString> error{};
    };

    ThemeMode themeMode = ThemeMode::system;
    bool keepScreenOn = false;
    QString languageCode = QStringLiteral("system");
    bool isLoading = false;
    std::optional<QString> error;

    SettingsState copyWith(Changes changes) const;

    friend bool operator==(const SettingsState&, const SettingsState&) = default;
};
