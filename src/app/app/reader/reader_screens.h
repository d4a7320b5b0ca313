#pragma once

#include <QWidget>

#include <functional>

#include "core/reader/reader_target.h"

// Builds the screen of the "/reader" route. Each reader registers its builder when it is part
// of the program; a target whose reader is not registered gets the unsupported screen.
class ReaderScreens {
public:
    using Builder = std::function<QWidget*(const ReaderTarget&)>;

    static void registerReader(ReaderKind kind, Builder builder);
    static bool hasReader(ReaderKind kind);
    static QWidget* build(const ReaderTarget& target);
};
