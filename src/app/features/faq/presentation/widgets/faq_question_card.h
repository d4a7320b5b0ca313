#pragma once

#include <QFrame>

#include "features/faq/domain/entities/faq_item.h"

class QLabel;

// One question of the FAQ list: a help icon, the question (two lines at most, cut with an
// ellipsis), its category as a chip and a chevron. A click, Enter or Space emits clicked().
class FaqQuestionCard : public QFrame {
    Q_OBJECT
public:
    explicit FaqQuestionCard(const FaqItem& item, QWidget* parent = nullptr);

    const FaqItem& item() const { return m_item; }
    // The question as shown, possibly cut.
    QString shownQuestion() const;

Q_SIGNALS:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void elideQuestion();

    FaqItem m_item;
    QLabel* m_question;
};
