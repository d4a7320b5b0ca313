#pragma once

#include "core/document_views/document_item_delegate.h"
#include "core/document_views/document_row_geometry.h"

// One row of the document list: the type badge, the name on one line, size and date below, the
// pin and bookmark markers and a "more" button. Rows are compact (64 high) and at most 1000 wide,
// centred in wider views.
class DocumentTileDelegate : public DocumentItemDelegate {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 64;
    static constexpr int kMaxWidth = DocumentRowGeometry::kMaxWidth;

    using DocumentItemDelegate::DocumentItemDelegate;

    QRect itemRect(const QRect& cellRect) const override;
    QRect moreButtonRect(const QRect& cellRect) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void paintItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QRect& itemRect, const ItemState& state,
                   const ThemeColors& colors) const override;

private:
    // The row's rounded shape inside the item.
    static QRect shapeRect(const QRect& itemRect);
};
