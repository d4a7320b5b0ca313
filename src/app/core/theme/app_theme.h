#pragma once

#include <QPalette>
#include <QString>
#include <QVariant>

#include "core/theme/theme_colors.h"
#include "core/theme/theme_notifier.h"
#include "core/theme/theme_mode.h"

class QWidget;

// The one theme module: the colours of the light and dark themes, the application palette, the
// application style sheet and the fonts. UI thread only.
//
// Pages style widgets by setting dynamic properties that the style sheet knows (set them before
// the widget is shown, or through setStyleProperty, which re-polishes):
//   role="title"          QLabel: 20 px bold, on-surface colour (app bar titles)
//   role="sectionHeader"  QLabel: 14 px semi-bold in the accent text colour
//   role="muted"          QLabel: secondary text colour
//   role="caption"        QLabel: 12 px, secondary text colour
//   role="errorText"      QLabel: 12 px in the error colour (messages under inputs)
//   role="card"           QFrame (or a QWidget with WA_StyledBackground): card colour,
//                         radius 16, 1 px outline border
//   role="divider"        QFrame: a 1 px line in the outline colour
//   role="page"           QWidget with WA_StyledBackground: page background
//   role="bottomBar"      QWidget with WA_StyledBackground: bottom bar colour with a top border;
//                         snack bars float above a visible widget with this role
//   role="chip"           QPushButton/QToolButton: a chip, primary tint when checked
//   role="iconButton"     QToolButton: a round, flat icon button (IconButton sets it)
//   variant="text"        QPushButton: flat, accent text
//   variant="outlined"    QPushButton: transparent with an outline border, accent text
//   variant="tonal"       QPushButton: primary tint, on-surface text
//   variant="danger"      QPushButton: filled in the error colour
//   variant="dangerText"  QPushButton: flat, error-coloured text
//   compact="true"        QPushButton: padding 16 x 8, radius 8, 14 px semi-bold
// Sizes are logical pixels, the unit of the design's point sizes.
class AppTheme {
public:
    enum class Brightness { light, dark };

    static constexpr int kCardRadius = 16;
    static constexpr int kButtonRadius = 12;
    static constexpr int kInputRadius = 12;
    static constexpr int kAppBarHeight = 56;
    static constexpr int kTitlePixelSize = 20;
    static constexpr int kBodyPixelSize = 14;
    static constexpr int kSpacing = 8;
    static constexpr int kPageMargin = 16;
    static constexpr int kTransitionMs = 200;

    static const ThemeColors& colors(Brightness brightness);
    // The colours of the theme applied last (light before the first apply).
    static const ThemeColors& colors();
    static Brightness current();
    // Qt 6.4 has no colour-scheme hint: dark when the platform palette's window colour is dark.
    // The platform palette is the one the application had before the first apply().
    static Brightness systemBrightness();
    static Brightness brightnessFor(ThemeMode mode);

    static QPalette palette(Brightness brightness);
    static QString styleSheet(Brightness brightness);
    // Sets the application palette and style sheet, then announces the change.
    static void apply(Brightness brightness);
    static ThemeNotifier* notifier();

    // Registers the icon font and Noto Sans Devanagari and makes the application font fall back
    // to it, so Hindi renders whatever the default family is. Also sets the body text size.
    static void loadFonts();
    static QString devanagariFamily();

    // Sets a style property (role, variant, compact) and re-polishes the widget so it applies.
    static void setStyleProperty(QWidget* widget, const char* name, const QVariant& value);
    // A colour as a style sheet value, alpha included.
    static QString css(const QColor& color);
};
