#pragma once

#include "core/documents/note_entity.h"
#include "features/notes/presentation/widgets/notes_card_frame.h"

class ClampedText;
class ElidedLabel;
class IconButton;
class IconView;
class QLabel;

// One note: its text (at most three lines), the document it came from with a page badge, the
// creation date and a delete button. Opens on a click or Enter.
class NoteCard : public NotesCardFrame {
    Q_OBJECT
public:
    explicit NoteCard(const NoteEntity& note, QWidget* parent = nullptr);

    const NoteEntity& note() const { return m_note; }
    ClampedText* contentText() const { return m_content; }
    QLabel* pageBadge() const { return m_page; }
    QLabel* dateLabel() const { return m_date; }
    IconButton* deleteButton() const { return m_delete; }

private:
    void restyle();

    NoteEntity m_note;
    ClampedText* m_content;
    IconView* m_pdfIcon;
    ElidedLabel* m_document;
    QLabel* m_page;
    QLabel* m_date;
    IconButton* m_delete;
};
