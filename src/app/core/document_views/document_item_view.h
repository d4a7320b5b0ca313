#pragma once

#include <QListView>
#include <QPersistentModelIndex>

class DocumentItemDelegate;

// The QListView behind DocumentCollectionView: turns clicks and keys into requests on an item,
// hit-tested against what the delegate paints, and keeps empty space after the last item so
// floating buttons cover nothing.
class DocumentItemView : public QListView {
    Q_OBJECT

public:
    explicit DocumentItemView(QWidget* parent = nullptr);

    // The delegate in use; the view asks it where items and their "more" buttons are.
    void setDocumentDelegate(DocumentItemDelegate* delegate);
    // Scrollable empty space after the last item.
    void setBottomSpace(int pixels);
    // Space kept around the viewport (the grid's padding).
    void setInsets(const QMargins& insets);
    QMargins insets() const { return viewportMargins(); }
    // The "more" button of `index` in viewport coordinates.
    QRect moreButtonRect(const QModelIndex& index) const;
    // The item painted at `pos` (viewport coordinates), or an invalid index.
    QModelIndex itemAt(const QPoint& pos) const;

Q_SIGNALS:
    void itemActivated(const QModelIndex& index);
    // `anchor` in viewport coordinates.
    void moreRequested(const QModelIndex& index, const QRect& anchor);
    void deleteRequested(const QModelIndex& index);
    void renameRequested(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;

private:
    void setHoveredMore(const QModelIndex& index);
    // The focus ring shows only while the keyboard drives the view (the "keyboardFocus"
    // property, which the delegates read).
    void setKeyboardFocus(bool keyboard);
    void requestMoreForCurrent();

    DocumentItemDelegate* m_delegate = nullptr;
    int m_bottomSpace = 0;
    QPersistentModelIndex m_pressed;
    bool m_pressedOnMore = false;
};
