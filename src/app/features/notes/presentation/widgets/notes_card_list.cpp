#include "features/notes/presentation/widgets/notes_card_list.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/keyboard_focus.h"
#include "features/notes/presentation/widgets/notes_card_frame.h"

namespace {
constexpr int kSpacing = 12;
}  // namespace

NotesCardList::NotesCardList(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("notesCardColumn"));
    m_layout = new QVBoxLayout(m_column);
    m_layout->setContentsMargins(AppTheme::kPageMargin, 8, AppTheme::kPageMargin, 16);
    m_layout->setSpacing(kSpacing);
    m_layout->addStretch();
    setWidget(m_column);
    viewport()->setAutoFillBackground(false);
    m_column->setAutoFillBackground(false);
}

void NotesCardList::setCards(const QList<NotesCardFrame*>& cards) {
    int focused = -1;
    bool fromKeyboard = false;
    for (int i = 0; i < m_cards.size(); ++i) {
        if (m_cards[i]->hasFocus()) {
            focused = i;
            fromKeyboard = KeyboardFocus::has(m_cards[i]);
        }
    }
    for (NotesCardFrame* card : std::as_const(m_cards)) {
        m_layout->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards = cards;
    for (int i = 0; i < m_cards.size(); ++i) {
        NotesCardFrame* card = m_cards[i];
        card->setParent(m_column);
        card->installEventFilter(this);
        m_layout->insertWidget(i, card);
        card->show();
    }
    // The ring shows again only where the keyboard had put it.
    if (focused >= 0 && fromKeyboard) {
        focusCard(focused);
    } else if (focused >= 0 && !m_cards.isEmpty()) {
        m_cards[qMin(focused, static_cast<int>(m_cards.size()) - 1)]->setFocus(
            Qt::OtherFocusReason);
    }
}

bool NotesCardList::focusCard(int index) {
    if (m_cards.isEmpty()) {
        return false;
    }
    NotesCardFrame* card = m_cards[qBound(0, index, static_cast<int>(m_cards.size()) - 1)];
    card->setFocus(Qt::TabFocusReason);
    ensureWidgetVisible(card, 0, kSpacing);
    return true;
}

void NotesCardList::setBottomSpace(int pixels) {
    m_layout->setContentsMargins(AppTheme::kPageMargin, 8, AppTheme::kPageMargin, pixels);
}

bool NotesCardList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int index = m_cards.indexOf(qobject_cast<NotesCardFrame*>(watched));
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (index >= 0 && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            focusCard(key == Qt::Key_Down ? index + 1 : index - 1);
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* card = qobject_cast<NotesCardFrame*>(watched)) {
            ensureWidgetVisible(card, 0, kSpacing);
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
