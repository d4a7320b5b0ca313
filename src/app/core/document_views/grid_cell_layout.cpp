#include "core/document_views/grid_cell_layout.h"

#include <algorithm>
#include <cmath>

GridCellLayout GridCellLayout::forWidth(int width) {
    GridCellLayout layout;
    const int usable = std::max(width, kSpacing + 1);
    // A cell is usable / columns wide (rounded down) and its card that less the spacing. The
    // fewest columns keeping the card within the maximum give the largest cards: the first count
    // whose cell is under maximum + spacing + 1.
    layout.columns = usable / (kMaxCardWidth + kSpacing + 1) + 1;
    const int cellWidth = usable / layout.columns;
    const int cardWidth = cellWidth - kSpacing;
    const int cardHeight = std::max(1, int(std::lround(cardWidth / kAspectRatio)));
    layout.card = QSize(cardWidth, cardHeight);
    layout.gridCell = QSize(cellWidth, cardHeight + kSpacing);
    layout.leftover = usable - layout.columns * cellWidth;
    return layout;
}
