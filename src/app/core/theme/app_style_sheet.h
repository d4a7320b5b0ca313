#pragma once

#include <QString>

#include "core/theme/theme_colors.h"

// Builds the application style sheet of one theme. The properties it knows are listed in
// app_theme.h.
class AppStyleSheet {
public:
    static QString build(const ThemeColors& colors);
};
