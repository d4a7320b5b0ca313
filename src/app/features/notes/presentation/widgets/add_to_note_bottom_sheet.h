#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "core/bloc/subscription.h"
#include "core/documents/document_entity.h"
#include "features/notes/domain/entities/note_category_entity.h"

class BottomSheet;
class BusyIndicator;
class ClampedText;
class ElidedLabel;
class IconButton;
class IconView;
class NotesCubit;
class PrimaryButton;
struct NotesState;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Files selected PDF text as a note: shows the text and where it came from, lets the user choose
// or create a category and adds the note, closing with "Note saved successfully". Has its own
// NotesCubit, discarded with the sheet. Failures keep the sheet open (they stay in the cubit's
// state). UI thread.
class AddToNoteBottomSheet : public QWidget {
    Q_OBJECT
public:
    // Opens the sheet over the window of `context`; the sheet's closed() tells when it is gone.
    static BottomSheet* show(QWidget* context, const QString& text, const DocumentEntity& document,
                             int pageNumber);

    AddToNoteBottomSheet(const QString& text, const DocumentEntity& document, int pageNumber,
                         QWidget* parent = nullptr);
    ~AddToNoteBottomSheet() override;

    NotesCubit& cubit() const { return *m_cubit; }
    const std::optional<NoteCategoryEntity>& chosenCategory() const { return m_chosen; }
    int pageNumber() const { return m_pageNumber; }

    QComboBox* categoryBox() const { return m_categories; }
    QPushButton* createCategoryButton() const { return m_createCategory; }
    QPushButton* cancelButton() const { return m_cancel; }
    PrimaryButton* addButton() const { return m_add; }
    IconButton* closeButton() const { return m_close; }
    ClampedText* textView() const { return m_text; }
    ElidedLabel* sourceLabel() const { return m_source; }

    // Makes `category` the chosen one (as choosing it in the drop-down does).
    void choose(const NoteCategoryEntity& category);
    void add();
    void createCategory();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The sheet's rows, top to bottom.
    void addHeader(QVBoxLayout* layout);
    void addQuote(QVBoxLayout* layout, const QString& text);
    void addCategoryRow(QVBoxLayout* layout);
    void addButtons(QVBoxLayout* layout);
    void render(const NotesState& state);
    void showCategories(const QList<NoteCategoryEntity>& categories);
    void retranslate();
    void restyle();
    void closeSheet();

    QString m_selectedText;
    DocumentEntity m_document;
    int m_pageNumber;
    std::shared_ptr<NotesCubit> m_cubit;
    Subscription m_subscription;
    std::optional<NoteCategoryEntity> m_chosen;
    QList<NoteCategoryEntity> m_shownCategories;

    QLabel* m_title;
    IconButton* m_close;
    QFrame* m_quote;
    ClampedText* m_text;
    IconView* m_pdfIcon;
    ElidedLabel* m_source;
    QLabel* m_categoryLabel;
    QComboBox* m_categories;
    QPushButton* m_createCategory;
    QPushButton* m_cancel;
    PrimaryButton* m_add;
    BusyIndicator* m_busy;
};
