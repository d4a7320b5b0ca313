#include "core/document_views/document_tile_delegate.h"

#include <QPainter>

#include "core/document_views/document_item_painter.h"
#include "core/document_views/document_list_model.h"
#include "core/document_views/document_row_geometry.h"

namespace {

using namespace DocumentRowGeometry;

constexpr int kMoreSize = 36;
constexpr int kMoreInset = 4;
constexpr qreal kMoreIcon = 20;
constexpr qreal kMarkerIcon = 18;
constexpr qreal kMarkerGap = 4;
constexpr int kSubtitlePx = 12;

}  // namespace

QRect DocumentTileDelegate::itemRect(const QRect& cellRect) const {
    if (cellRect.width() <= kMaxWidth) {
        return cellRect;
    }
    const int left = cellRect.left() + (cellRect.width() - kMaxWidth) / 2;
    return QRect(left, cellRect.top(), kMaxWidth, cellRect.height());
}

QRect DocumentTileDelegate::moreButtonRect(const QRect& cellRect) const {
    const QRect shape = shapeRect(itemRect(cellRect));
    return QRect(shape.right() + 1 - kMoreInset - kMoreSize, shape.center().y() + 1 - kMoreSize / 2,
                 kMoreSize, kMoreSize);
}

QSize DocumentTileDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& /*index*/) const {
    return QSize(std::min(option.rect.width() > 0 ? option.rect.width() : kMaxWidth, kMaxWidth),
                 kRowHeight);
}

QRect DocumentTileDelegate::shapeRect(const QRect& itemRect) {
    return itemRect.adjusted(kShapeMarginX, kShapeMarginY, -kShapeMarginX, -kShapeMarginY);
}

void DocumentTileDelegate::paintItem(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index, const QRect& itemRect,
                                     const ItemState& state, const ThemeColors& colors) const {
    const QRectF shape = shapeRect(itemRect);
    DocumentItemPainter::paintStateLayer(painter, shape, kShapeRadius, state.hovered,
                                         state.selected, state.focused, colors);

    const qreal centreY = shape.center().y();
    const QRectF badge(shape.left() + kBadgeInset, centreY - kBadgeSize / 2.0, kBadgeSize,
                       kBadgeSize);
    const auto type = DocumentType(index.data(DocumentListModel::TypeRole).toInt());
    DocumentItemPainter::paintTypeBadge(painter, badge, type, kBadgeIcon, kBadgeRadius);

    const QRectF more = moreButtonRect(option.rect);
    DocumentItemPainter::paintMoreButton(painter, more, kMoreIcon, state.moreHovered, colors);
    const qreal markersLeft = DocumentItemPainter::paintMarkers(
        painter, more.left() - 2, centreY, kMarkerIcon, kMarkerGap,
        index.data(DocumentListModel::PinnedRole).toBool(),
        index.data(DocumentListModel::BookmarkedRole).toBool(), colors);

    const qreal textLeft = badge.right() + kTextGap;
    const qreal textWidth = std::max<qreal>(0, markersLeft - 8 - textLeft);
    const QFont title = DocumentItemPainter::sizedFont(option.font, kTitlePx, QFont::Medium);
    const QFont subtitle = DocumentItemPainter::sizedFont(option.font, kSubtitlePx, QFont::Normal);
    DocumentItemPainter::paintElidedText(painter, QRectF(textLeft, centreY - 20, textWidth, 20),
                                         index.data(DocumentListModel::NameRole).toString(), title,
                                         colors.onSurface, Qt::AlignLeft | Qt::AlignBottom);
    DocumentItemPainter::paintElidedText(painter, QRectF(textLeft, centreY + 2, textWidth, 17),
                                         index.data(DocumentListModel::SubtitleRole).toString(),
                                         subtitle, colors.textMuted, Qt::AlignLeft | Qt::AlignTop);
}
