#pragma once

#include <QList>
#include <QScrollArea>

class NotesCardFrame;
class QVBoxLayout;

// A scrolling column of cards, 12 px apart. Up and Down move the keyboard focus from card to
// card and keep the focused card in view; after a new set of cards the focus stays at the same
// position when a card had it.
class NotesCardList : public QScrollArea {
    Q_OBJECT
public:
    explicit NotesCardList(QWidget* parent = nullptr);

    // Replaces the cards; the list owns them.
    void setCards(const QList<NotesCardFrame*>& cards);
    const QList<NotesCardFrame*>& cards() const { return m_cards; }
    // Gives the keyboard focus to the card at `index` (clamped); false when there is none.
    bool focusCard(int index);
    // Room below the last card (for a floating button over the list).
    void setBottomSpace(int pixels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_column;
    QVBoxLayout* m_layout;
    QList<NotesCardFrame*> m_cards;
};
