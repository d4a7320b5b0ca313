#pragma once

#include <QColor>

// The named colours of the design. Widgets do not use these directly: they read the colours of
// the current theme from AppTheme::colors().
namespace AppColors {
inline const QColor kPrimary{0x87, 0xCE, 0xEB};  // sky blue
// A deep sky blue for accent text and icons on light surfaces, where the sky blue itself is too
// pale to read (at least 4.5:1 on white, the page and the primary tints).
inline const QColor kPrimaryDeep{0x16, 0x65, 0x84};
inline const QColor kLightPage{0xF8, 0xF9, 0xFA};
inline const QColor kDarkPage{0x0A, 0x0E, 0x12};
inline const QColor kDarkCard{0x1A, 0x1F, 0x26};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kBlack{0x00, 0x00, 0x00};
inline const QColor kGrey300{0xE0, 0xE0, 0xE0};
inline const QColor kRed600{0xE5, 0x39, 0x35};
inline const QColor kGreen600{0x43, 0xA0, 0x47};
inline const QColor kOrange{0xFF, 0x98, 0x00};
// Fills a step away from the page, for inputs, chips and raised tiles.
inline const QColor kLightInput{0xEE, 0xF1, 0xF4};
inline const QColor kLightRaised{0xEE, 0xF4, 0xF7};
inline const QColor kDarkRaised{0x24, 0x2A, 0x33};
}  // namespace AppColors
