#include "core/widgets/busy_indicator.h"

#include <QPainter>

#include "core/theme/app_theme.h"

BusyIndicator::BusyIndicator(QWidget* parent, int diameter)
    : QWidget(parent), m_diameter(diameter) {
    setObjectName(QStringLiteral("busyIndicator"));
    setFixedSize(diameter, diameter);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 6) % 360;
        update();
    });
}

QSize BusyIndicator::sizeHint() const {
    return {m_diameter, m_diameter};
}

void BusyIndicator::showEvent(QShowEvent* event) {
    m_timer.start();
    QWidget::showEvent(event);
}

void BusyIndicator::hideEvent(QHideEvent* event) {
    // Runs only while visible, so hidden pages cost nothing.
    m_timer.stop();
    QWidget::hideEvent(event);
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = m_diameter / 9.0;
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QPen pen(AppTheme::colors().primary, stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.drawArc(ring, -m_angle * 16, 270 * 16);
}
