#include "features/notes/presentation/widgets/notes_card_frame.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/theme/app_theme.h"
#include "core/widgets/keyboard_focus.h"

NotesCardFrame::NotesCardFrame(QWidget* parent) : QFrame(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    KeyboardFocus::track(this);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void NotesCardFrame::paintEvent(QPaintEvent*) {
    const ThemeColors& colors = AppTheme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colors.card;
    if (m_hovered || m_pressed) {
        QColor tint = colors.primary;
        tint.setAlphaF(m_pressed ? 0.12 : 0.06);
        fill = QColor::fromRgbF(fill.redF() * (1 - tint.alphaF()) + tint.redF() * tint.alphaF(),
                                fill.greenF() * (1 - tint.alphaF()) + tint.greenF() * tint.alphaF(),
                                fill.blueF() * (1 - tint.alphaF()) + tint.blueF() * tint.alphaF());
    }
    const bool ringed = KeyboardFocus::has(this);
    const qreal penWidth = ringed ? 2.0 : 1.0;
    painter.setPen(QPen(ringed ? colors.primary : colors.outline, penWidth));
    painter.setBrush(fill);
    const qreal inset = penWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                            AppTheme::kCardRadius, AppTheme::kCardRadius);
}

void NotesCardFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    event->accept();
}

void NotesCardFrame::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    if (wasPressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        Q_EMIT openRequested();
    }
}

void NotesCardFrame::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            Q_EMIT openRequested();
            return;
        case Qt::Key_Delete:
            Q_EMIT deleteRequested();
            return;
        default:
            QFrame::keyPressEvent(event);
    }
}

void NotesCardFrame::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QFrame::enterEvent(event);
}

void NotesCardFrame::leaveEvent(QEvent* event) {
    m_hovered = false;
    m_pressed = false;
    update();
    QFrame::leaveEvent(event);
}

void NotesCardFrame::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void NotesCardFrame::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}
