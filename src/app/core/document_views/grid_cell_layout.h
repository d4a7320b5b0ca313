#pragma once

#include <QSize>

// How the document grid fills a width: the fewest columns whose cards are at most 135 wide, 8
// apart, width to height 0.88. Each grid cell is a card plus half the spacing on every side, so
// the view keeps half the spacing as padding at its edges.
struct GridCellLayout {
    static constexpr int kMaxCardWidth = 135;
    static constexpr int kSpacing = 8;
    static constexpr qreal kAspectRatio = 0.88;  // width / height

    int columns = 1;
    QSize card;        // the painted card
    QSize gridCell;    // card + spacing: what the view lays out
    int leftover = 0;  // pixels of `width` that no column takes

    // The layout for cells filling `width` (the view's width without its padding).
    static GridCellLayout forWidth(int width);
};
