#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVariantAnimation;

// A modal sheet sliding up from the bottom of a window, over a dimmed scrim: at most 480 px wide
// and centred, top corners rounded, a drag handle on top. A click on the scrim, Escape, dragging
// the handle down or close() slides it down; then it emits closed() and deletes itself (and its
// content). The content keeps its size hint up to 90% of the window height and scrolls beyond.
class BottomSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 480;
    static constexpr int kSlideMs = 250;
    static constexpr qreal kMaxHeightRatio = 0.9;
    // What the panel adds above and below its content: the drag handle's area and a padding.
    static constexpr int kHandleAreaHeight = 28;
    static constexpr int kBottomPadding = 8;

    // Opens a sheet holding `content` (the sheet takes ownership) over `context->window()`.
    // Returns nullptr, deleting the content, when there is no context.
    static BottomSheet* show(QWidget* context, QWidget* content);
    // The sheet that holds `widget`, or nullptr: content closes its own sheet with it.
    static BottomSheet* containing(const QWidget* widget);

    QWidget* content() const { return m_content; }
    QWidget* panel() const { return m_panel; }
    bool isClosing() const { return m_closing; }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BottomSheet(QWidget* window, QWidget* content);

    void open();
    void finishClose();
    void animateTo(qreal progress);
    void layoutPanel();
    int panelHeight() const;
    bool handleDrag(QEvent* event);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_previousFocus;
    QWidget* m_content;
    QWidget* m_panel;
    QWidget* m_handle;
    QScrollArea* m_scroll;
    QVariantAnimation* m_slide;
    qreal m_progress = 0;  // 0 = hidden below the window, 1 = fully up
    bool m_closing = false;
    bool m_finished = false;
    int m_dragStartY = -1;
    qreal m_dragStartProgress = 1;
};
