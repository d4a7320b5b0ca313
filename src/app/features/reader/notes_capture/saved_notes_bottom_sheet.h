#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

#include "core/documents/note_entity.h"

class BottomSheet;
class IconButton;
class IconView;
class QLabel;
class SavedNoteCard;

// The notes taken from the open document, in half the window's height: a header with their
// number and a card per note, the active one emphasised. Choosing a card closes the sheet and
// hands over its note. UI thread.
class SavedNotesBottomSheet : public QWidget {
    Q_OBJECT
public:
    using OnChosen = std::function<void(const NoteEntity& note)>;

    static BottomSheet* show(QWidget* context, const QList<NoteEntity>& notes,
                             const std::optional<NoteEntity>& activeNote, OnChosen onChosen);

    SavedNotesBottomSheet(const QList<NoteEntity>& notes,
                          const std::optional<NoteEntity>& activeNote, OnChosen onChosen,
                          QWidget* parent = nullptr);

    QList<SavedNoteCard*> cards() const { return m_cards; }
    QLabel* countBadge() const { return m_count; }
    // The text shown without notes; nullptr when there are notes.
    QLabel* emptyLabel() const { return m_empty; }

private:
    void restyle();
    void choose(const NoteEntity& note);

    OnChosen m_onChosen;
    IconView* m_icon;
    QLabel* m_title;
    QLabel* m_count;
    IconButton* m_close;
    QLabel* m_empty = nullptr;
    QList<SavedNoteCard*> m_cards;
};
