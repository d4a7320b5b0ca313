#pragma once

#include <QDateTime>

#include <optional>

struct MainScreenState {
    // The last back action that did not exit.
    std::optional<QDateTime> lastBackPressTime;
    int currentIndex = 0;  // 0..3

    friend bool operator==(const MainScreenState&, const MainScreenState&) = default;
};
