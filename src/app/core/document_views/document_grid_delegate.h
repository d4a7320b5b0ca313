#pragma once

#include <QSize>

#include "core/document_views/document_item_delegate.h"

// One card of the document grid: a top row with the size, the pin and bookmark markers and a
// small "more" button; the type badge in the middle; the name below on one line. The view sets the
// cell size (GridCellLayout); the card fills it less half the spacing on every side.
class DocumentGridDelegate : public DocumentItemDelegate {
    Q_OBJECT

public:
    static constexpr qreal kCardRadius = 16;

    using DocumentItemDelegate::DocumentItemDelegate;

    void setCellSize(const QSize& gridCell) { m_cellSize = gridCell; }
    QSize cellSize() const { return m_cellSize; }

    QRect itemRect(const QRect& cellRect) const override;
    QRect moreButtonRect(const QRect& cellRect) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void paintItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QRect& itemRect, const ItemState& state,
                   const ThemeColors& colors) const override;

private:
    QSize m_cellSize{143, 161};
};
