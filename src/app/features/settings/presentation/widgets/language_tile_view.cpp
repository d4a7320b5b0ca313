#include "features/settings/presentation/widgets/language_tile_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"

LanguageTileView::LanguageTileView(const QString& code, QWidget* parent)
    : QWidget(parent), m_code(code) {
    setObjectName(QStringLiteral("languageTile_") + code);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void LanguageTileView::setLabel(const QString& label) {
    m_label = label;
    setAccessibleName(label);
    update();
}

void LanguageTileView::setSelected(bool selected) {
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

QSize LanguageTileView::sizeHint() const { return {400, 60}; }

void LanguageTileView::paintEvent(QPaintEvent*) {
    const ThemeColors& colors = AppTheme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF card = QRectF(rect()).adjusted(4, 3, -4, -5);
    if (m_selected) {
        // Raised: a soft shadow under the card.
        QPainterPath shadow;
        shadow.addRoundedRect(card.translated(0, 2), 12, 12);
        painter.fillPath(shadow, colors.shadow);
    }
    QPainterPath path;
    path.addRoundedRect(card, 12, 12);
    painter.fillPath(path, colors.card);
    if (m_selected) {
        painter.setPen(QPen(colors.primary, 2));
        painter.drawPath(path);
    }
    if (hasFocus()) {
        painter.setPen(QPen(colors.primary, 1, Qt::DashLine));
        painter.drawRoundedRect(card.adjusted(3, 3, -3, -3), 10, 10);
    }

    QFont font = this->font();
    font.setPointSizeF(11.5);
    font.setBold(m_selected);
    painter.setFont(font);
    painter.setPen(colors.onSurface);
    const QRectF textRect = card.adjusted(16, 0, -52, 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(m_label, Qt::ElideRight, int(textRect.width())));
    const QRectF iconRect(card.right() - 40, card.center().y() - 12, 24, 24);
    IconFont::paint(&painter, iconRect,
                    m_selected ? MaterialIcon::checkCircle : MaterialIcon::radioButtonUnchecked,
                    m_selected ? colors.accentText : colors.textMuted);
}

void LanguageTileView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped(m_code);
    }
}

void LanguageTileView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT tapped(m_code);
        return;
    }
    QWidget::keyPressEvent(event);
}
