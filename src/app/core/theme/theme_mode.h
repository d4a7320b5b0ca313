#pragma once

// The application's theme choice, stored under "themeMode" as 0, 1, 2 in this order.
enum class ThemeMode { system, light, dark };
