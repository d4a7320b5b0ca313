#include "core/widgets/page_view.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSwipeSettleMs = 250;
// A horizontal scroll of this many eighths of a degree turns the page.
constexpr double kWheelThreshold = 120;
}  // namespace

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, false);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPosition(value.toDouble()); });
    connect(&m_animation, &QVariantAnimation::finished, this,
            [this] { settle(static_cast<int>(std::lround(m_position)), m_settleBySwipe); });
}

void PageView::addPage(QWidget* page) {
    page->setParent(this);
    m_pages.append(page);
    layoutPages();
}

int PageView::targetIndex() const {
    if (m_animation.state() == QAbstractAnimation::Running) {
        return static_cast<int>(std::lround(m_animation.endValue().toDouble()));
    }
    return m_index;
}

void PageView::animateTo(int index, int durationMs, QEasingCurve curve) {
    index = std::clamp(index, 0, std::max(0, count() - 1));
    m_animation.stop();
    m_settleBySwipe = false;
    if (!isLaidOut() || durationMs <= 0) {
        jumpTo(index);
        return;
    }
    m_animation.setStartValue(m_position);
    m_animation.setEndValue(static_cast<double>(index));
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(curve);
    m_animation.start();
}

void PageView::jumpTo(int index) {
    m_animation.stop();
    index = std::clamp(index, 0, std::max(0, count() - 1));
    setPosition(index);
    settle(index, false);
}

void PageView::setPosition(double position) {
    m_position = position;
    layoutPages();
    Q_EMIT positionChanged(position);
}

void PageView::settle(int index, bool bySwipe) {
    const bool changed = index != m_index;
    m_index = index;
    m_position = index;
    layoutPages();
    if (changed) {
        if (bySwipe) {
            Q_EMIT pageSwiped(index);
        }
        Q_EMIT currentChanged(index);
    }
}

void PageView::layoutPages() {
    const int w = width();
    for (int i = 0; i < count(); ++i) {
        QWidget* page = m_pages.at(i);
        if (page == nullptr) {
            continue;
        }
        const double offset = (i - m_position) * w;
        page->setGeometry(static_cast<int>(std::lround(offset)), 0, w, height());
        // Only pages that can be seen are shown, so hidden tabs do no painting.
        page->setVisible(std::abs(i - m_position) < 1.0);
    }
}

void PageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPages();
}

void PageView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (std::abs(delta.x()) <= std::abs(delta.y())) {
        event->ignore();
        return;
    }
    m_wheelAccumulator += delta.x();
    if (std::abs(m_wheelAccumulator) >= kWheelThreshold) {
        const int step = m_wheelAccumulator > 0 ? -1 : 1;
        m_wheelAccumulator = 0;
        const int target = std::clamp(m_index + step, 0, count() - 1);
        if (target != m_index) {
            animateTo(target, kSwipeSettleMs, QEasingCurve::OutCubic);
            m_settleBySwipe = true;
        }
    }
    event->accept();
}

void PageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || width() == 0) {
        event->ignore();
        return;
    }
    m_animation.stop();
    m_dragging = true;
    m_dragStartX = event->position().x();
    m_dragStartPosition = m_position;
    event->accept();
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        event->ignore();
        return;
    }
    const double moved = (event->position().x() - m_dragStartX) / width();
    setPosition(std::clamp(m_dragStartPosition - moved, 0.0, static_cast<double>(count() - 1)));
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = false;
    // A fifth of the width is enough to turn the page.
    int target = m_index;
    if (m_position - m_index > 0.2) {
        target = m_index + 1;
    } else if (m_index - m_position > 0.2) {
        target = m_index - 1;
    }
    target = std::clamp(target, 0, count() - 1);
    m_animation.stop();
    m_animation.setStartValue(m_position);
    m_animation.setEndValue(static_cast<double>(target));
    m_animation.setDuration(kSwipeSettleMs);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    m_settleBySwipe = true;
    m_animation.start();
}
