#pragma once

#include <QColor>

// The palette every widget takes its colours from.
namespace AppColors {
inline const QColor kPrimary{0x87, 0xCE, 0xEB};     // sky blue
inline const QColor kLightPage{0xF8, 0xF9, 0xFA};
inline const QColor kDarkPage{0x0A, 0x0E, 0x12};
inline const QColor kDarkCard{0x1A, 0x1F, 0x26};
}  // namespace AppColors
