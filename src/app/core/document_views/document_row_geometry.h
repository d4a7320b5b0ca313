#pragma once

#include <QtGlobal>

// The geometry of a document row, shared by every list that draws documents as rows (the
// document list and the content search's hits), so they line up: the row's rounded shape, the
// type badge at its left and the gap before the text.
namespace DocumentRowGeometry {

inline constexpr int kMaxWidth = 1000;  // wider views centre the row
inline constexpr int kShapeMarginX = 8;
inline constexpr int kShapeMarginY = 2;
inline constexpr qreal kShapeRadius = 12;
inline constexpr int kBadgeSize = 40;
inline constexpr int kBadgeInset = 8;
inline constexpr qreal kBadgeRadius = 10;
inline constexpr qreal kBadgeIcon = 22;
inline constexpr int kTextGap = 14;
inline constexpr int kTitlePx = 14;

}  // namespace DocumentRowGeometry
