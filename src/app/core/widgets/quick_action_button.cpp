#include "core/widgets/quick_action_button.h"

#include <QKeyEvent>
#include <QPainter>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/keyboard_focus.h"

namespace {
constexpr int kPaddingV = 14;
constexpr int kPaddingH = 8;
constexpr int kGap = 6;
constexpr int kLabelPixelSize = 13;

constexpr int kLineFlags = Qt::AlignHCenter | Qt::TextWordWrap;
}  // namespace

QuickActionButton::QuickActionButton(MaterialIcon icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    KeyboardFocus::track(this);
    // Preferred height: a tile beside a two-line one grows to its height.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, [this] { update(); });
}

void QuickActionButton::setMaterialIcon(MaterialIcon icon) {
    m_icon = icon;
    update();
}

QFont QuickActionButton::labelFont() const {
    QFont font = this->font();
    font.setPixelSize(kLabelPixelSize);
    font.setWeight(QFont::Medium);
    return font;
}

int QuickActionButton::labelLines(int width) const {
    const QFontMetrics metrics(labelFont());
    const int textWidth = qMax(1, width - 2 * kPaddingH);
    if (metrics.horizontalAdvance(text()) <= textWidth) {
        return 1;
    }
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, textWidth, 10000), kLineFlags, text());
    return qMax(1, qRound(qreal(wrapped.height()) / metrics.lineSpacing()));
}

QSize QuickActionButton::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    return {qMax(88, metrics.horizontalAdvance(text()) + 2 * kPaddingH + 8),
            2 * kPaddingV + kIconSize + kGap + metrics.height()};
}

QSize QuickActionButton::minimumSizeHint() const {
    return {64, sizeHint().height()};
}

int QuickActionButton::heightForWidth(int width) const {
    const QFontMetrics metrics(labelFont());
    const int lines = qMin(labelLines(width), kMaxLabelLines);
    return 2 * kPaddingV + kIconSize + kGap + metrics.height() +
           (lines - 1) * metrics.lineSpacing();
}

bool QuickActionButton::labelFits() const {
    const QFontMetrics metrics(labelFont());
    const int textWidth = width() - 2 * kPaddingH;
    if (labelLines(width()) > kMaxLabelLines) {
        return false;
    }
    // Every word fits on a line of its own.
    for (const QString& word : text().split(u' ', Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) > textWidth) {
            return false;
        }
    }
    return height() >= heightForWidth(width());
}

void QuickActionButton::paintEvent(QPaintEvent*) {
    const ThemeColors& colors = AppTheme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.raisedSurface);
    painter.drawRoundedRect(tile, kRadius, kRadius);
    if (isDown() || underMouse()) {
        QColor overlay = colors.onSurface;
        overlay.setAlphaF(isDown() ? 0.1 : 0.05);
        painter.setBrush(overlay);
        painter.drawRoundedRect(tile, kRadius, kRadius);
    }
    if (KeyboardFocus::has(this)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.primary, 2));
        painter.drawRoundedRect(tile.adjusted(1, 1, -1, -1), kRadius - 1, kRadius - 1);
    }

    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    const int lines = qMin(labelLines(width()), kMaxLabelLines);
    const int labelHeight = metrics.height() + (lines - 1) * metrics.lineSpacing();
    const int contentHeight = kIconSize + kGap + labelHeight;
    const int top = (height() - contentHeight) / 2;
    const QColor iconColor = isEnabled() ? colors.accentText : colors.disabled;
    IconFont::paint(&painter, QRectF((width() - kIconSize) / 2.0, top, kIconSize, kIconSize),
                    m_icon, iconColor);
    painter.setFont(font);
    painter.setPen(isEnabled() ? colors.onSurface : colors.disabled);
    const QRect labelRect(kPaddingH, top + kIconSize + kGap, width() - 2 * kPaddingH,
                          labelHeight);
    if (lines == 1) {
        painter.drawText(labelRect, Qt::AlignCenter,
                         metrics.elidedText(text(), Qt::ElideRight, labelRect.width()));
    } else {
        painter.drawText(labelRect, kLineFlags, text());
    }
}

void QuickActionButton::keyPressEvent(QKeyEvent* event) {
    // Space is handled by QAbstractButton; Enter activates the tile as well.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        animateClick();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
