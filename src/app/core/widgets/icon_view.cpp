#include "core/widgets/icon_view.h"

#include <QPainter>

#include "core/theme/icon_font.h"

IconView::IconView(MaterialIcon icon, int iconSize, QWidget* parent)
    : QWidget(parent),
      m_icon(icon),
      m_color(palette().color(QPalette::WindowText)),
      m_iconSize(iconSize) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconView::setIcon(MaterialIcon icon) {
    if (icon != m_icon) {
        m_icon = icon;
        update();
    }
}

void IconView::setColor(const QColor& color) {
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void IconView::setIconSize(int pixels) {
    m_iconSize = pixels;
    updateGeometry();
    update();
}

void IconView::setBackground(const QColor& color, int side, int radius) {
    m_background = color;
    m_side = color.isValid() ? side : 0;
    m_radius = radius;
    updateGeometry();
    update();
}

QSize IconView::sizeHint() const {
    const int side = qMax(m_iconSize, m_side);
    return {side, side};
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    if (m_background.isValid() && m_side > 0) {
        QRectF square(0, 0, m_side, m_side);
        square.moveCenter(area.center());
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        painter.drawRoundedRect(square, m_radius, m_radius);
    }
    QRectF iconRect(0, 0, m_iconSize, m_iconSize);
    iconRect.moveCenter(area.center());
    IconFont::paint(&painter, iconRect, m_icon, m_color);
}
