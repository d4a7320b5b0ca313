#include "features/notes/presentation/widgets/extended_floating_button.h"

#include <QPainter>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/keyboard_focus.h"
#include "core/widgets/snackbar.h"

namespace {
constexpr int kIconSize = 24;
constexpr int kPaddingStart = 16;
constexpr int kPaddingEnd = 20;
constexpr int kGap = 8;
constexpr int kLabelPixelSize = 15;

QFont labelFont(QFont font) {
    font.setPixelSize(kLabelPixelSize);
    font.setWeight(QFont::DemiBold);
    return font;
}
}  // namespace

ExtendedFloatingButton::ExtendedFloatingButton(MaterialIcon icon, const QString& label,
                                               QWidget* parent)
    : QAbstractButton(parent), m_icon(icon) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setProperty("role", QStringLiteral("floatingButton"));  // snack bars keep clear of it
    setFocusPolicy(Qt::TabFocus);
    KeyboardFocus::track(this);
    setFixedSize(sizeHint());
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, [this] { update(); });
}

void ExtendedFloatingButton::setLabel(const QString& label) {
    setText(label);
    setFixedSize(sizeHint());
    update();
}

QSize ExtendedFloatingButton::sizeHint() const {
    const QFontMetrics metrics(labelFont(font()));
    const int body =
        kPaddingStart + kIconSize + kGap + metrics.horizontalAdvance(text()) + kPaddingEnd;
    return {body + 2 * kShadow, kHeight + 2 * kShadow};
}

void ExtendedFloatingButton::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ExtendedFloatingButton::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ExtendedFloatingButton::paintEvent(QPaintEvent*) {
    const ThemeColors& colors = AppTheme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF body = QRectF(rect()).adjusted(kShadow, kShadow - 2, -kShadow, -kShadow - 2);
    const qreal radius = AppTheme::kCardRadius;
    for (int i = kShadow; i >= 1; --i) {
        QColor shade = colors.shadow;
        shade.setAlphaF(shade.alphaF() * (1.0 - qreal(i) / (kShadow + 1)) * 0.5);
        painter.setBrush(shade);
        painter.drawRoundedRect(body.adjusted(-i, -i + 2, i, i + 2), radius + i, radius + i);
    }
    QColor fill = colors.primary;
    if (isDown()) {
        fill = fill.darker(115);
    } else if (m_hovered) {
        fill = fill.darker(106);
    }
    painter.setBrush(fill);
    painter.drawRoundedRect(body, radius, radius);
    if (KeyboardFocus::has(this)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.onSurface, 2));
        painter.drawRoundedRect(body.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    const QRectF glyph(body.left() + kPaddingStart, body.center().y() - kIconSize / 2.0, kIconSize,
                       kIconSize);
    IconFont::paint(&painter, glyph, m_icon, colors.onPrimary);
    painter.setPen(colors.onPrimary);
    painter.setFont(labelFont(font()));
    const QRectF label(glyph.right() + kGap, body.top(), body.right() - glyph.right() - kGap,
                       body.height());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text());
}

void ExtendedFloatingButton::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    Snackbar::relayoutIn(window());
}

void ExtendedFloatingButton::hideEvent(QHideEvent* event) {
    QAbstractButton::hideEvent(event);
    Snackbar::relayoutIn(window());
}

void ExtendedFloatingButton::moveEvent(QMoveEvent* event) {
    QAbstractButton::moveEvent(event);
    if (isVisible()) {
        Snackbar::relayoutIn(window());
    }
}
