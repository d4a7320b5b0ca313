#include "core/document_views/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "core/theme/app_theme.h"

namespace {
constexpr int kPixelsPerNotch = 30;  // one wheel notch pulls this far
constexpr int kWheelIdleMs = 300;
constexpr int kWheelSettleMs = 250;  // a burst must pause this long at the top before pulling
constexpr int kDragSlop = 8;
constexpr qreal kDragResistance = 0.6;
constexpr int kShadow = 3;
}  // namespace

PullToRefresh::PullToRefresh(QAbstractScrollArea* area, QWidget* host)
    : QWidget(host), m_area(area) {
    setObjectName(QStringLiteral("pullToRefresh"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kSize + 2 * kShadow, kSize + 2 * kShadow);
    hide();
    area->viewport()->installEventFilter(this);
    area->installEventFilter(this);
    m_wheelIdle.setSingleShot(true);
    m_wheelIdle.setInterval(kWheelIdleMs);
    connect(&m_wheelIdle, &QTimer::timeout, this, [this] {
        if (!m_refreshing && !m_dragging) {
            setPull(0);
        }
    });
    m_spin.setInterval(16);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void PullToRefresh::setRefreshing(bool refreshing) {
    if (refreshing == m_refreshing) {
        return;
    }
    m_refreshing = refreshing;
    m_pull = 0;
    if (refreshing) {
        m_spin.start();
    } else {
        m_spin.stop();
    }
    place();
}

bool PullToRefresh::atTop() const {
    const QScrollBar* bar = m_area->verticalScrollBar();
    return bar->value() <= bar->minimum();
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
    if (m_area == nullptr) {
        return false;
    }
    if (watched == m_area) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            place();
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::Wheel:
            return handleWheel(static_cast<QWheelEvent*>(event));
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressed = mouse->button() == Qt::LeftButton && !m_refreshing && atTop();
            m_dragging = false;
            m_pressY = mouse->position().y();
            return false;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_pressed || !(mouse->buttons() & Qt::LeftButton)) {
                return false;
            }
            const qreal dy = mouse->position().y() - m_pressY;
            if (!m_dragging && dy > kDragSlop) {
                m_dragging = true;
            }
            if (m_dragging) {
                setPull(std::max<qreal>(0, dy - kDragSlop) * kDragResistance);
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const bool dragged = m_dragging;
            m_pressed = false;
            m_dragging = false;
            if (!dragged) {
                return false;
            }
            // The press ended a pull, not a click: the item under the pointer stays closed.
            if (m_pull >= kTriggerDistance) {
                trigger();
            } else {
                setPull(0);
            }
            return true;
        }
        default:
            return false;
    }
}

bool PullToRefresh::handleWheel(QWheelEvent* event) {
    if (m_refreshing) {
        return false;
    }
    const int dy = !event->pixelDelta().isNull() ? event->pixelDelta().y()
                                                 : event->angleDelta().y() * kPixelsPerNotch / 120;
    if (m_pull > 0 && dy < 0) {
        // Scrolling back down takes the pull back first.
        setPull(std::max<qreal>(0, m_pull + dy));
        m_wheelIdle.start();
        return true;
    }
    const bool settled = !m_lastScroll.isValid() || m_lastScroll.elapsed() >= kWheelSettleMs;
    if (dy <= 0 || !atTop() || (m_pull == 0 && !settled)) {
        m_lastScroll.start();
        return false;
    }
    setPull(m_pull + dy);
    m_wheelIdle.start();
    if (m_pull >= kTriggerDistance) {
        trigger();
    }
    return true;
}

void PullToRefresh::setPull(qreal distance) {
    distance = std::min<qreal>(distance, kTriggerDistance * 1.5);
    if (distance == m_pull) {
        return;
    }
    m_pull = distance;
    place();
}

void PullToRefresh::trigger() {
    m_wheelIdle.stop();
    setRefreshing(true);
    Q_EMIT refreshRequested();
}

void PullToRefresh::place() {
    if (m_area == nullptr || (!m_refreshing && m_pull <= 0)) {
        hide();
        return;
    }
    const QPoint areaTop = m_area->mapTo(parentWidget(), QPoint(0, 0));
    const qreal progress = std::min<qreal>(m_pull / kTriggerDistance, 1.25);
    const int travel = kRestOffset + kSize;
    const int y = m_refreshing ? kRestOffset : static_cast<int>(progress * travel) - kSize;
    move(areaTop.x() + (m_area->width() - width()) / 2, areaTop.y() + y - kShadow);
    show();
    raise();
    update();
}

void PullToRefresh::paintEvent(QPaintEvent*) {
    const ThemeColors& colors = AppTheme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(kShadow, kShadow, kSize, kSize);
    painter.setPen(Qt::NoPen);
    for (int i = kShadow; i >= 1; --i) {
        QColor shade = colors.shadow;
        shade.setAlphaF(shade.alphaF() * (1.0 - qreal(i) / (kShadow + 1)));
        painter.setBrush(shade);
        painter.drawEllipse(disc.adjusted(-i, -i + 1, i, i + 1));
    }
    painter.setBrush(colors.card);
    painter.setPen(QPen(colors.outline, 1));
    painter.drawEllipse(disc);

    const qreal stroke = 3;
    const QRectF ring = disc.adjusted(10, 10, -10, -10);
    QColor arcColor = colors.primary;
    int start = 0;
    int span = 270;
    if (!m_refreshing) {
        const qreal progress = std::min<qreal>(m_pull / kTriggerDistance, 1.0);
        start = static_cast<int>(progress * 270);
        span = std::max(10, static_cast<int>(progress * 300));
        // Faint until far enough to refresh on release.
        arcColor.setAlphaF(progress >= 1.0 ? 1.0 : 0.45);
    } else {
        start = m_angle;
    }
    painter.setPen(QPen(arcColor, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(ring, (90 - start) * 16, -span * 16);
}
