#include "core/document_views/document_item_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "core/document_views/document_list_model.h"
#include "core/document_views/entry_animation.h"
#include "core/theme/app_theme.h"
#include "l10n/app_localizations.h"

DocumentItemDelegate::DocumentItemDelegate(EntryAnimation* animation, QObject* parent)
    : QStyledItemDelegate(parent), m_animation(animation) {}

void DocumentItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QRect item = itemRect(option.rect);
    const EntryAnimation::Frame frame =
        m_animation->frame(index.data(DocumentListModel::KeyRole).toString(), index.row());
    if (frame.opacity <= 0.0) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (frame.opacity < 1.0 || frame.scale != 1.0 || frame.offsetFraction != 0.0) {
        painter->setOpacity(painter->opacity() * frame.opacity);
        const QPointF centre = QRectF(item).center();
        painter->translate(centre.x(), centre.y() + frame.offsetFraction * item.height());
        painter->scale(frame.scale, frame.scale);
        painter->translate(-centre);
    }
    ItemState state;
    state.hovered = option.state.testFlag(QStyle::State_MouseOver);
    state.selected = option.state.testFlag(QStyle::State_Selected);
    state.focused = option.state.testFlag(QStyle::State_HasFocus) && option.widget &&
                    option.widget->property("keyboardFocus").toBool();
    state.moreHovered = m_hoveredMore.isValid() && m_hoveredMore == index;
    const ThemeColors& colors = AppTheme::colors();
    paintItem(painter, option, index, item, state, colors);
    painter->restore();
}

bool DocumentItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    if (moreButtonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), AppLocalizations::of().moreOptions(), view);
        return true;
    }
    if (itemRect(option.rect).contains(event->pos())) {
        // The full name, which the item may have cut short.
        QToolTip::showText(event->globalPos(), index.data(DocumentListModel::NameRole).toString(),
                           view);
        return true;
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}
