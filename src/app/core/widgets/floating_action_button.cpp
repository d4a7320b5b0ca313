#include "core/widgets/floating_action_button.h"

#include <QPainter>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/keyboard_focus.h"
#include "core/widgets/snackbar.h"

FloatingActionButton::FloatingActionButton(MaterialIcon icon, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon) {
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setProperty("role", QStringLiteral("floatingButton"));  // snack bars keep clear of it
    setFocusPolicy(Qt::TabFocus);
    KeyboardFocus::track(this);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, [this] { update(); });
}

void FloatingActionButton::setMaterialIcon(MaterialIcon icon) {
    if (icon != m_icon) {
        m_icon = icon;
        update();
    }
}

QSize FloatingActionButton::sizeHint() const {
    return {kDiameter + 2 * kShadow, kDiameter + 2 * kShadow};
}

void FloatingActionButton::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FloatingActionButton::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FloatingActionButton::paintEvent(QPaintEvent*) {
    const ThemeColors& colors = AppTheme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF circle(kShadow, kShadow - 2, kDiameter, kDiameter);
    for (int i = kShadow; i >= 1; --i) {
        QColor shade = colors.shadow;
        shade.setAlphaF(shade.alphaF() * (1.0 - qreal(i) / (kShadow + 1)) * 0.5);
        painter.setBrush(shade);
        painter.drawEllipse(circle.adjusted(-i, -i + 2, i, i + 2));
    }
    QColor fill = colors.primary;
    if (isDown()) {
        fill = fill.darker(115);
    } else if (m_hovered) {
        fill = fill.darker(106);
    }
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    if (KeyboardFocus::has(this)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.onSurface, 2));
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    const QRectF glyph(circle.center().x() - kIconSize / 2.0, circle.center().y() - kIconSize / 2.0,
                       kIconSize, kIconSize);
    IconFont::paint(&painter, glyph, m_icon, colors.onPrimary);
}

void FloatingActionButton::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    Snackbar::relayoutIn(window());
}

void FloatingActionButton::hideEvent(QHideEvent* event) {
    QAbstractButton::hideEvent(event);
    Snackbar::relayoutIn(window());
}

void FloatingActionButton::moveEvent(QMoveEvent* event) {
    QAbstractButton::moveEvent(event);
    if (isVisible()) {
        Snackbar::relayoutIn(window());
    }
}
