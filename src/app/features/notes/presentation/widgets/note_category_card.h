#pragma once

#include "features/notes/domain/entities/note_category_entity.h"
#include "features/notes/presentation/widgets/notes_card_frame.h"

class IconButton;
class IconView;
class ElidedLabel;

// One category: a folder icon on a tinted square, the name as stored (built-in names are not
// translated), a delete button and a chevron. Opens on a click or Enter.
class NoteCategoryCard : public NotesCardFrame {
    Q_OBJECT
public:
    explicit NoteCategoryCard(const NoteCategoryEntity& category, QWidget* parent = nullptr);

    const NoteCategoryEntity& category() const { return m_category; }
    IconButton* deleteButton() const { return m_delete; }

private:
    void restyle();

    NoteCategoryEntity m_category;
    IconView* m_icon;
    ElidedLabel* m_name;
    IconButton* m_delete;
    IconView* m_chevron;
};
