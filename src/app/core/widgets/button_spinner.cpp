#include "core/widgets/button_spinner.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {
constexpr int kFrameMs = 40;
constexpr int kStepDegrees = 30;
}  // namespace

ButtonSpinner::ButtonSpinner(QPushButton* button) : QObject(button), m_button(button) {
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, &ButtonSpinner::paintFrame);
}

void ButtonSpinner::start(const QColor& color) {
    if (!m_button || isSpinning()) {
        return;
    }
    m_icon = m_button->icon();
    m_color = color;
    m_angle = 0;
    paintFrame();
    m_timer.start();
}

void ButtonSpinner::stop() {
    if (!isSpinning()) {
        return;
    }
    m_timer.stop();
    if (m_button) {
        m_button->setIcon(m_icon);
    }
}

void ButtonSpinner::paintFrame() {
    if (!m_button) {
        m_timer.stop();
        return;
    }
    const QSize size = m_button->iconSize();
    const qreal ratio = m_button->devicePixelRatioF();
    QPixmap frame(size * ratio);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal stroke = 2.0;
        const QRectF ring =
            QRectF(QPointF(0, 0), QSizeF(size)).adjusted(stroke, stroke, -stroke, -stroke);
        painter.setPen(QPen(m_color, stroke, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, -m_angle * 16, 270 * 16);
    }
    // The same frame in every mode: the disabled button must not fade the ring away.
    QIcon icon;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        icon.addPixmap(frame, mode);
    }
    m_button->setIcon(icon);
    m_angle = (m_angle + kStepDegrees) % 360;
}
