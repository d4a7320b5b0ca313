#include "core/document_views/document_item_view.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "core/document_views/document_item_delegate.h"

DocumentItemView::DocumentItemView(QWidget* parent) : QListView(parent) {
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void DocumentItemView::setDocumentDelegate(DocumentItemDelegate* delegate) {
    setHoveredMore({});
    m_delegate = delegate;
    setItemDelegate(delegate);
}

void DocumentItemView::setBottomSpace(int pixels) {
    m_bottomSpace = std::max(0, pixels);
    updateGeometries();
}

void DocumentItemView::setInsets(const QMargins& insets) {
    if (viewportMargins() != insets) {
        setViewportMargins(insets);
    }
}

QRect DocumentItemView::moreButtonRect(const QModelIndex& index) const {
    if (!m_delegate || !index.isValid()) {
        return {};
    }
    return m_delegate->moreButtonRect(visualRect(index));
}

QModelIndex DocumentItemView::itemAt(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !m_delegate) {
        return index;
    }
    return m_delegate->itemRect(visualRect(index)).contains(pos) ? index : QModelIndex();
}

void DocumentItemView::keyPressEvent(QKeyEvent* event) {
    setKeyboardFocus(true);
    const QModelIndex current = currentIndex();
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (current.isValid()) {
                Q_EMIT itemActivated(current);
            }
            event->accept();
            return;
        case Qt::Key_F2:
            if (current.isValid()) {
                Q_EMIT renameRequested(current);
            }
            event->accept();
            return;
        case Qt::Key_Delete:
            if (current.isValid()) {
                Q_EMIT deleteRequested(current);
            }
            event->accept();
            return;
        case Qt::Key_Menu:
            // Accepted here, so no context-menu event follows for the same key.
            requestMoreForCurrent();
            event->accept();
            return;
        default:
            break;
    }
    if (shiftF10) {
        requestMoreForCurrent();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void DocumentItemView::mousePressEvent(QMouseEvent* event) {
    setKeyboardFocus(false);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = itemAt(pos);
    m_pressed = event->button() == Qt::LeftButton ? index : QModelIndex();
    m_pressedOnMore = index.isValid() && moreButtonRect(index).contains(pos);
    if (!index.isValid()) {
        // Space between or beside items selects nothing.
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void DocumentItemView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = itemAt(pos);
    const QPersistentModelIndex pressed = m_pressed;
    const bool pressedOnMore = m_pressedOnMore;
    m_pressed = QPersistentModelIndex();
    m_pressedOnMore = false;
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !index.isValid() || index != pressed) {
        return;
    }
    const QRect more = moreButtonRect(index);
    if (pressedOnMore && more.contains(pos)) {
        Q_EMIT moreRequested(index, more);
    } else if (!pressedOnMore) {
        Q_EMIT itemActivated(index);
    }
}

void DocumentItemView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = itemAt(pos);
    setHoveredMore(index.isValid() && moreButtonRect(index).contains(pos) ? index : QModelIndex());
    // No drag selection: a press selects one item, moving does not change it.
    if (event->buttons() == Qt::NoButton) {
        QListView::mouseMoveEvent(event);
    }
}

void DocumentItemView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is two clicks; the first one already opened the document.
    event->accept();
}

void DocumentItemView::leaveEvent(QEvent* event) {
    setHoveredMore({});
    QListView::leaveEvent(event);
}

void DocumentItemView::focusInEvent(QFocusEvent* event) {
    setKeyboardFocus(event->reason() == Qt::TabFocusReason ||
                     event->reason() == Qt::BacktabFocusReason);
    QListView::focusInEvent(event);
}

void DocumentItemView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Mouse) {
        requestMoreForCurrent();
        event->accept();
        return;
    }
    const QModelIndex index = itemAt(event->pos());
    if (!index.isValid()) {
        event->ignore();
        return;
    }
    setCurrentIndex(index);
    Q_EMIT moreRequested(index, QRect(event->pos(), QSize(1, 1)));
    event->accept();
}

void DocumentItemView::updateGeometries() {
    QListView::updateGeometries();
    if (m_bottomSpace <= 0 || !model() || model()->rowCount(rootIndex()) == 0) {
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    const int viewportHeight = viewport()->height();
    const int maximum = std::max(0, contentsSize().height() + m_bottomSpace - viewportHeight);
    if (bar->maximum() != maximum) {
        bar->setRange(0, maximum);
    }
    bar->setPageStep(viewportHeight);
}

void DocumentItemView::setHoveredMore(const QModelIndex& index) {
    if (!m_delegate || m_delegate->hoveredMore() == index) {
        return;
    }
    const QModelIndex previous = m_delegate->hoveredMore();
    m_delegate->setHoveredMore(index);
    if (previous.isValid()) {
        update(previous);
    }
    if (index.isValid()) {
        update(index);
    }
}

void DocumentItemView::setKeyboardFocus(bool keyboard) {
    if (property("keyboardFocus").toBool() != keyboard) {
        setProperty("keyboardFocus", keyboard);
        viewport()->update();
    }
}

void DocumentItemView::requestMoreForCurrent() {
    QModelIndex index = currentIndex();
    if (!index.isValid()) {
        return;
    }
    scrollTo(index);
    Q_EMIT moreRequested(index, moreButtonRect(index));
}
