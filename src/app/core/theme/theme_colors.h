#pragma once

#include <QColor>

// The colours of one theme. Alpha is part of the colour (the dark outline is white at 10%).
struct ThemeColors {
    QColor primary;
    QColor onPrimary;   // text and icons on a primary fill
    QColor accentText;  // text and icons in the accent colour on pages, cards and primary tints
    QColor secondary;
    QColor page;  // page (scaffold) background
    QColor surface;
    QColor onSurface;  // text and icons on surfaces
    QColor outline;    // borders and dividers
    QColor card;       // cards, sheets, dialogs and snack bars
    QColor input;      // filled text inputs and combo boxes
    QColor chip;
    QColor bottomBar;
    QColor raisedSurface;  // tiles raised from a card, such as quick action buttons
    QColor textMuted;      // secondary text
    QColor disabled;       // disabled text and icons
    QColor error;
    QColor success;
    QColor warning;  // warning icons (orange)
    QColor shadow;
    QColor scrim;         // behind modal sheets and dialogs
    QColor snackbarText;  // message text of snack bars

    bool operator==(const ThemeColors&) const = default;
};
