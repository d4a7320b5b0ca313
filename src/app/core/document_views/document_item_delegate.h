#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include "core/theme/theme_colors.h"

class EntryAnimation;

// Shared base of the list tile and the grid card: paints an item through its entry animation and
// tells the view where the item and its "more" button are, so clicks are hit-tested against what
// is drawn. Colours come from the current theme at every paint.
class DocumentItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // `animation` must outlive the delegate.
    explicit DocumentItemDelegate(EntryAnimation* animation, QObject* parent = nullptr);

    // The painted item inside the cell the view gives it (at rest, without the animation).
    virtual QRect itemRect(const QRect& cellRect) const = 0;
    // The "more" button inside that cell.
    virtual QRect moreButtonRect(const QRect& cellRect) const = 0;

    // The item whose "more" button is under the mouse (invalid for none).
    void setHoveredMore(const QModelIndex& index) { m_hoveredMore = index; }
    QModelIndex hoveredMore() const { return m_hoveredMore; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const final;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    struct ItemState {
        bool hovered = false;
        bool selected = false;
        bool focused = false;
        bool moreHovered = false;
    };

    // Paints the item at rest into `itemRect`; the base has applied the animation.
    virtual void paintItem(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index, const QRect& itemRect, const ItemState& state,
                           const ThemeColors& colors) const = 0;

private:
    EntryAnimation* m_animation;
    QPersistentModelIndex m_hoveredMore;
};
