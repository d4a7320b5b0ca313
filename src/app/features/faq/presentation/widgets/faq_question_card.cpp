#include "features/faq/presentation/widgets/faq_question_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextLayout>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/icon_view.h"

namespace {

// `text` laid out in `width` pixels, cut after `maxLines` lines with an ellipsis.
QString elideLines(const QString& text, const QFont& font, int width, int maxLines) {
    if (width <= 0) {
        return text;
    }
    QTextLayout layout(text, font);
    layout.beginLayout();
    QString shown;
    for (int line = 0; line < maxLines; ++line) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid()) {
            break;
        }
        textLine.setLineWidth(width);
        const QString part = text.mid(textLine.textStart(), textLine.textLength());
        if (line == maxLines - 1 && textLine.textStart() + textLine.textLength() < text.size()) {
            const QFontMetrics metrics(font);
            shown += metrics.elidedText(text.mid(textLine.textStart()), Qt::ElideRight, width);
        } else {
            shown += part;
        }
    }
    layout.endLayout();
    return shown;
}

}  // namespace

FaqQuestionCard::FaqQuestionCard(const FaqItem& item, QWidget* parent)
    : QFrame(parent), m_item(item) {
    setObjectName(QStringLiteral("faqQuestionCard"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("card"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(item.question);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(12);
    auto* icon = new IconView(MaterialIcon::helpOutline, 22, this);
    icon->setColor(AppTheme::colors().accentText);
    row->addWidget(icon, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout();
    column->setSpacing(6);
    m_question = new QLabel(item.question, this);
    m_question->setObjectName(QStringLiteral("faqQuestionText"));
    m_question->setWordWrap(true);
    QFont font = m_question->font();
    font.setWeight(QFont::DemiBold);
    m_question->setFont(font);
    column->addWidget(m_question);
    auto* category = new QLabel(item.category, this);
    category->setObjectName(QStringLiteral("faqCategoryChip"));
    category->setProperty("role", QStringLiteral("chip"));
    category->setStyleSheet(QStringLiteral("padding: 2px 8px; font-size: 11px;"));
    column->addWidget(category, 0, Qt::AlignLeft);
    row->addLayout(column, 1);

    auto* chevron = new IconView(MaterialIcon::chevronRight, 22, this);
    chevron->setColor(AppTheme::colors().textMuted);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

QString FaqQuestionCard::shownQuestion() const {
    return m_question->text();
}

void FaqQuestionCard::elideQuestion() {
    m_question->setText(elideLines(m_item.question, m_question->font(), m_question->width(), 2));
}

void FaqQuestionCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    elideQuestion();
}

void FaqQuestionCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void FaqQuestionCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        Q_EMIT clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}
