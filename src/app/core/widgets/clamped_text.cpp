#include "core/widgets/clamped_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include "core/theme/app_theme.h"

ClampedText::ClampedText(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent), m_text(text), m_maxLines(qMax(1, maxLines)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void ClampedText::setText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ClampedText::setColor(const QColor& color) {
    m_color = color;
    update();
}

QStringList ClampedText::visibleLines(int width) const {
    QStringList lines;
    if (width <= 0 || m_text.isEmpty()) {
        return lines;
    }
    // Hard line breaks count as lines of their own, as in any wrapped text.
    QString text = m_text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        if (lines.size() == m_maxLines - 1) {
            // The last line shown takes the rest of the text, elided.
            QString rest = text.mid(line.textStart());
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            lines.append(fontMetrics().elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(
            text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed());
    }
    layout.endLayout();
    return lines;
}

int ClampedText::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int textWidth = width - margins.left() - margins.right();
    const int count = qMax(1, static_cast<int>(visibleLines(textWidth).size()));
    return count * fontMetrics().lineSpacing() + margins.top() + margins.bottom();
}

QSize ClampedText::sizeHint() const {
    const QMargins margins = contentsMargins();
    const int width =
        qMin(fontMetrics().horizontalAdvance(m_text) + 1, 400) + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

QSize ClampedText::minimumSizeHint() const {
    return {0, fontMetrics().lineSpacing()};
}

void ClampedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_color.isValid() ? m_color : AppTheme::colors().onSurface);
    painter.setFont(font());
    const QRect area = contentsRect();
    const int lineHeight = fontMetrics().lineSpacing();
    int y = area.top();
    for (const QString& line : visibleLines(area.width())) {
        painter.drawText(QRect(area.left(), y, area.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

void ClampedText::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
}
