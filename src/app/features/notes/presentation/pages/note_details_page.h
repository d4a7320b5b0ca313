#pragma once

#include <QVariant>

#include <optional>

#include "core/navigation/route_page.h"
#include "core/documents/note_entity.h"

class AppBar;
class IconView;
class NotesCardFrame;
class QLabel;
class QLayout;
class QPushButton;

// "/notes/detail": one note with its category, date and text, the document it came from (a
// click opens the PDF at the note's page, the note marked) and deleting it. Holds no state
// holder: the note is shown as the route gave it.
class NoteDetailsPage : public RoutePage {
    Q_OBJECT
public:
    explicit NoteDetailsPage(const NoteEntity& note, QWidget* parent = nullptr);

    // The note a route carries, or none when it carries something else.
    static std::optional<NoteEntity> noteFrom(const QVariant& extra);

    const NoteEntity& note() const { return m_note; }
    NotesCardFrame* documentCard() const { return m_documentCard; }
    QPushButton* deleteButton() const { return m_delete; }
    QLabel* contentLabel() const { return m_content; }

    // Opens the reader on the note's document and page, with the note.
    void openAttachedDocument();
    // Asks, then deletes the note and closes the screen.
    void confirmDelete();

protected:
    void retranslate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The category chip and the date.
    QLayout* buildMetaRow(QWidget* parent);
    QWidget* buildContentCard(QWidget* parent);
    QWidget* buildDocumentCard(QWidget* parent);
    // The delete button under the scrolling part.
    QWidget* buildFooter();
    void restyle();

    NoteEntity m_note;
    AppBar* m_bar;
    QWidget* m_chip;
    IconView* m_chipIcon;
    QLabel* m_chipText;
    QLabel* m_date;
    QLabel* m_content;
    QLabel* m_heading;
    NotesCardFrame* m_documentCard = nullptr;
    IconView* m_documentIcon = nullptr;
    QLabel* m_pageText = nullptr;
    IconView* m_openIcon = nullptr;
    QPushButton* m_delete;
};
