#include "core/document_views/document_grid_delegate.h"

#include <QPainter>

#include "core/document_views/document_item_painter.h"
#include "core/document_views/document_list_model.h"
#include "core/document_views/grid_cell_layout.h"
#include "core/utils/formatters.h"

namespace {

constexpr int kHalfSpacing = GridCellLayout::kSpacing / 2;
constexpr int kPadding = 10;
constexpr int kTopRowInset = 6;
constexpr int kTopRowHeight = 24;
constexpr int kMoreSize = 24;
constexpr int kMoreInset = 4;
constexpr qreal kMoreIcon = 18;
constexpr qreal kMarkerIcon = 14;
constexpr qreal kMarkerGap = 2;
constexpr int kNameHeight = 18;
constexpr int kMaxBadge = 56;
constexpr qreal kBadgeIconRatio = 0.56;
constexpr int kSizePx = 11;
constexpr int kNamePx = 13;

}  // namespace

QRect DocumentGridDelegate::itemRect(const QRect& cellRect) const {
    return cellRect.adjusted(kHalfSpacing, kHalfSpacing, -kHalfSpacing, -kHalfSpacing);
}

QRect DocumentGridDelegate::moreButtonRect(const QRect& cellRect) const {
    const QRect card = itemRect(cellRect);
    return QRect(card.right() + 1 - kMoreInset - kMoreSize, card.top() + kTopRowInset, kMoreSize,
                 kTopRowHeight);
}

QSize DocumentGridDelegate::sizeHint(const QStyleOptionViewItem& /*option*/,
                                     const QModelIndex& /*index*/) const {
    return m_cellSize;
}

void DocumentGridDelegate::paintItem(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index, const QRect& itemRect,
                                     const ItemState& state, const ThemeColors& colors) const {
    const QRectF card = QRectF(itemRect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setBrush(colors.card);
    painter->setPen(QPen(colors.outline, 1));
    painter->drawRoundedRect(card, kCardRadius, kCardRadius);
    DocumentItemPainter::paintStateLayer(painter, card, kCardRadius, state.hovered, state.selected,
                                         state.focused, colors);

    // Top row: size on the left; markers and the "more" button on the right.
    const QRectF more = moreButtonRect(option.rect);
    const qreal rowCentre = more.center().y();
    DocumentItemPainter::paintMoreButton(painter, more, kMoreIcon, state.moreHovered, colors);
    const qreal markersLeft = DocumentItemPainter::paintMarkers(
        painter, more.left(), rowCentre, kMarkerIcon, kMarkerGap,
        index.data(DocumentListModel::PinnedRole).toBool(),
        index.data(DocumentListModel::BookmarkedRole).toBool(), colors);
    const DocumentEntity document =
        index.data(DocumentListModel::EntityRole).value<DocumentEntity>();
    const qreal sizeLeft = card.left() + kPadding;
    DocumentItemPainter::paintElidedText(
        painter,
        QRectF(sizeLeft, more.top(), std::max<qreal>(0, markersLeft - 4 - sizeLeft), more.height()),
        Formatters::formatBytes(document.size),
        DocumentItemPainter::sizedFont(option.font, kSizePx, QFont::Normal), colors.textMuted,
        Qt::AlignLeft | Qt::AlignVCenter);

    // Name at the bottom, the badge centred in the space between.
    const QRectF name(card.left() + kPadding, card.bottom() - kPadding - kNameHeight,
                      card.width() - 2 * kPadding, kNameHeight);
    DocumentItemPainter::paintElidedText(
        painter, name, document.name,
        DocumentItemPainter::sizedFont(option.font, kNamePx, QFont::Medium), colors.onSurface,
        Qt::AlignHCenter | Qt::AlignVCenter);
    const qreal middleTop = more.bottom();
    const qreal middleHeight = name.top() - middleTop;
    const qreal badgeSize = std::clamp<qreal>(middleHeight - 12, 16, kMaxBadge);
    const QRectF badge(card.center().x() - badgeSize / 2,
                       middleTop + (middleHeight - badgeSize) / 2, badgeSize, badgeSize);
    DocumentItemPainter::paintTypeBadge(painter, badge, document.type, badgeSize * kBadgeIconRatio,
                                        badgeSize * 0.25);
}
