#pragma once

#include <QList>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

// Pages side by side, one shown at a time, that the user swipes between: a horizontal wheel or
// touchpad scroll, or a mouse drag on parts of a page that do not take clicks themselves.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void addPage(QWidget* page);
    int count() const { return static_cast<int>(m_pages.size()); }
    QWidget* page(int index) const { return m_pages.value(index); }
    int currentIndex() const { return m_index; }
    // The page being moved to, or the current page when nothing moves.
    int targetIndex() const;
    // Position in pages, fractional while moving (0.5 = half way from page 0 to 1).
    double position() const { return m_position; }
    bool isLaidOut() const { return width() > 0 && isVisible(); }

    void animateTo(int index, int durationMs, QEasingCurve curve);
    void jumpTo(int index);

Q_SIGNALS:
    // The user settled on another page by swiping (not sent for animateTo/jumpTo).
    void pageSwiped(int index);
    // Settled on a page, by any means.
    void currentChanged(int index);
    void positionChanged(double position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setPosition(double position);
    void settle(int index, bool bySwipe);
    void layoutPages();

    QList<QPointer<QWidget>> m_pages;
    int m_index = 0;
    double m_position = 0;
    QVariantAnimation m_animation;
    bool m_settleBySwipe = false;
    double m_wheelAccumulator = 0;
    bool m_dragging = false;
    double m_dragStartX = 0;
    double m_dragStartPosition = 0;
};
