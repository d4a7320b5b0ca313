#include "features/documents/presentation/widgets/sheet_action_row.h"

#include <QKeyEvent>
#include <QPainter>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/keyboard_focus.h"

namespace {
constexpr int kHeight = 48;
constexpr int kIconSize = 24;
constexpr int kPaddingH = 8;
constexpr int kGap = 16;
constexpr int kRadius = 12;
}  // namespace

SheetActionRow::SheetActionRow(MaterialIcon icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    KeyboardFocus::track(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, [this] { update(); });
}

void SheetActionRow::setDestructive(bool destructive) {
    m_destructive = destructive;
    update();
}

QSize SheetActionRow::sizeHint() const {
    return {2 * kPaddingH + kIconSize + kGap + fontMetrics().horizontalAdvance(text()), kHeight};
}

void SheetActionRow::paintEvent(QPaintEvent*) {
    const ThemeColors& colors = AppTheme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF row = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isDown() || underMouse()) {
        QColor overlay = colors.onSurface;
        overlay.setAlphaF(isDown() ? 0.1 : 0.05);
        painter.setPen(Qt::NoPen);
        painter.setBrush(overlay);
        painter.drawRoundedRect(row, kRadius, kRadius);
    }
    if (KeyboardFocus::has(this)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.primary, 2));
        painter.drawRoundedRect(row.adjusted(1, 1, -1, -1), kRadius, kRadius);
    }
    const QColor color = m_destructive ? colors.error : colors.onSurface;
    IconFont::paint(&painter, QRectF(kPaddingH, (height() - kIconSize) / 2.0, kIconSize, kIconSize),
                    m_icon, color);
    painter.setPen(color);
    painter.setFont(font());
    const int left = kPaddingH + kIconSize + kGap;
    painter.drawText(QRect(left, 0, width() - left - kPaddingH, height()),
                     Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width() - left - kPaddingH));
}

void SheetActionRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
