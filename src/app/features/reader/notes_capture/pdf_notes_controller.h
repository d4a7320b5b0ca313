#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRectF>

#include <memory>
#include <optional>

#include "core/documents/document_entity.h"
#include "core/documents/note_entity.h"
#include "features/reader/selection/pdf_compact_selection_toolbar.h"

class BottomSheet;
class NoteHighlighter;
class PagedDocument;
class PdfTextSelection;
class PdfViewer;
class QPainter;
class QWidget;

// The text selection and note tools of the PDF reader screen: selection on the viewer, the
// selection toolbar, the add-to-note and saved-notes sheets, the document's notes and the marking
// of the active note's text. The screen creates it once the document is open, calls paintPage()
// from the viewer's page painter (search matches go on top), handleBack() before its own back
// action, and shows a notes button while hasNotes(). UI thread.
class PdfNotesController : public QObject {
    Q_OBJECT
public:
    // `page` is the screen (sheets and the toolbar open over its window). The active note starts
    // as `initialNote`.
    PdfNotesController(QWidget* page, PdfViewer* viewer, const DocumentEntity& document,
                       std::shared_ptr<PagedDocument> pdf, std::optional<NoteEntity> initialNote,
                       QObject* parent = nullptr);
    ~PdfNotesController() override;

    PdfTextSelection& selection() const { return *m_selection; }
    NoteHighlighter& highlighter() const { return *m_highlighter; }
    // The open toolbar, or nullptr.
    PdfCompactSelectionToolbar* toolbar() const { return m_toolbar; }

    // The notes taken from this document (the active one in front when it is not among them).
    const QList<NoteEntity>& notes() const { return m_notes; }
    bool hasNotes() const { return !m_notes.isEmpty(); }
    const std::optional<NoteEntity>& activeNote() const;

    // The note highlights and the selection on one page; for the viewer's page painter.
    void paintPage(QPainter& painter, int pageIndex, const QRectF& drawnPageRect);
    // Closes the toolbar and clears the selection; false when there was neither.
    bool handleBack();

    // Reads the document's notes from the store again.
    void reloadNotes();
    // The sheet of the document's notes; choosing one makes it active and shows its page.
    BottomSheet* showSavedNotes();
    // The sheet that files `text` as a note of the page the viewer shows.
    BottomSheet* showAddToNote(const QString& text);
    // Makes `note` the active note and goes to its page.
    void chooseNote(const NoteEntity& note);

Q_SIGNALS:
    // The document's notes were read again (hasNotes() may have changed).
    void notesChanged();

private:
    void showToolbar(QPoint globalPos);
    void dismissToolbar();
    void repaint();

    QPointer<QWidget> m_page;
    QPointer<PdfViewer> m_viewer;
    DocumentEntity m_document;
    std::unique_ptr<PdfTextSelection> m_selection;
    std::unique_ptr<NoteHighlighter> m_highlighter;
    QPointer<PdfCompactSelectionToolbar> m_toolbar;
    QList<NoteEntity> m_notes;
};
