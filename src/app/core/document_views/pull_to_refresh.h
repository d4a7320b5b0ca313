#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QAbstractScrollArea;

// Pull-to-refresh for a scroll area on the desktop: scrolling up with the wheel or dragging down
// with the mouse while the area is at its top pulls a small round indicator down; pulling far
// enough asks for a refresh. The indicator spins while the owner reports that a refresh runs.
//
// The indicator is a child of `host`, drawn over the area's top edge; it lets mouse events
// through. A wheel burst that scrolled the area up to its top does not pull, so flinging to the
// top of a long list never refreshes by accident. UI thread only.
class PullToRefresh : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTriggerDistance = 80;  // pixels pulled that start a refresh
    static constexpr int kSize = 40;             // diameter of the indicator
    static constexpr int kRestOffset = 16;       // indicator's distance from the top while it spins

    PullToRefresh(QAbstractScrollArea* area, QWidget* host);

    // Shows the spinning indicator, or hides it. Pulls are ignored while refreshing.
    void setRefreshing(bool refreshing);
    bool isRefreshing() const { return m_refreshing; }
    qreal pullDistance() const { return m_pull; }

Q_SIGNALS:
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool atTop() const;
    bool handleWheel(QWheelEvent* event);
    void setPull(qreal distance);
    void trigger();
    void place();

    QPointer<QAbstractScrollArea> m_area;
    QTimer m_wheelIdle;  // a wheel pull that stops short of the trigger springs back
    QTimer m_spin;
    QElapsedTimer m_lastScroll;  // last wheel event that scrolled instead of pulling
    qreal m_pull = 0;
    bool m_refreshing = false;
    bool m_pressed = false;
    bool m_dragging = false;
    qreal m_pressY = 0;
    int m_angle = 0;
};
