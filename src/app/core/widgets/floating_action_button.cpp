#include "core/widgets/floating_action_button.h"

#include <QPainter>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/keyboard_focus.h"
#include "core/widgets/snackbar.h"

namespace {

// The labelled bar.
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

void FloatingActionButton::setLabel(const QString& label) {
    setText(label);
    setFixedSize(sizeHint());
    update();
}

void FloatingActionButton::placeInCorner(int above) {
    const QWidget* area = parentWidget();
    if (area == nullptr) {
        return;
    }
    // The widget's margin holds the shadow; the body keeps the distance.
    move(area->width() - kMargin - width() + kShadow, area->height() - kMargin - height() + kShadow - above);
}

QSize FloatingActionButton::sizeHint() const {
    int body = kDiameter;
    if (!text().isEmpty()) {
        body = kPaddingStart + kIconSize + kGap + QFontMetrics(labelFont(font())).horizontalAdvance(text()) +
               kPaddingEnd;
    }
    return {body + 2 * kShadow, kDiameter + 2 * kShadow};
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
    const bool labelled = !text().isEmpty();
    const QRectF body = QRectF(rect()).adjusted(kShadow, kShadow - 2, -kShadow, -kShadow - 2);
    const qreal radius = labelled ? AppTheme::kCardRadius : kDiameter / 2.0;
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
    const qreal glyphLeft = labelled ? body.left() + kPaddingStart : body.center().x() - kIconSize / 2.0;
    const QRectF glyph(glyphLeft, body.center().y() - kIconSize / 2.0, kIconSize, kIconSize);
    IconFont::paint(&painter, glyph, m_icon, colors.onPrimary);
    if (labelled) {
        painter.setPen(colors.onPrimary);
        painter.setFont(labelFont(font()));
        const QRectF label(glyph.right() + kGap, body.top(), body.right() - glyph.right() - kGap, body.height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text());
    }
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
