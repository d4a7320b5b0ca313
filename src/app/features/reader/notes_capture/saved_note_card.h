#pragma once

#include <QDate>
#include <QFrame>

#include "core/documents/note_entity.h"

class ClampedText;
class IconView;
class QLabel;

// One note in the saved-notes sheet: its category as a chip, its page, its text (three lines at
// most) and its date. The active note's card is tinted, outlined in the primary colour, checked
// and its text semi-bold. Clicking it or pressing Enter chooses it.
class SavedNoteCard : public QFrame {
    Q_OBJECT
public:
    SavedNoteCard(const NoteEntity& note, bool active, QWidget* parent = nullptr);

    // The date as the "yMMMd" pattern of the language shows it ("Jan 5, 2026" in English).
    static QString formatDate(const QDate& date, const QString& languageCode);

    const NoteEntity& note() const { return m_note; }
    bool isActive() const { return m_active; }
    QLabel* categoryChip() const { return m_category; }
    QLabel* pageLabel() const { return m_page; }
    ClampedText* contentText() const { return m_content; }
    QLabel* dateLabel() const { return m_date; }

Q_SIGNALS:
    void chosen(const NoteEntity& note);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void restyle();

    NoteEntity m_note;
    bool m_active;
    QLabel* m_category;
    QLabel* m_page;
    IconView* m_check = nullptr;
    ClampedText* m_content;
    QLabel* m_date;
};
