#include "features/reader/notes_capture/pdf_notes_controller.h"

#include <QTimer>

#include "core/widgets/bottom_sheet.h"
#include "core/dependency_injection/service_registry.h"
#include "core/notes/note_capture.h"
#include "features/reader/notes_capture/document_notes.h"
#include "features/reader/notes_capture/note_highlighter.h"
#include "features/reader/notes_capture/saved_notes_bottom_sheet.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/selection/pdf_compact_selection_toolbar.h"
#include "features/reader/selection/pdf_text_selection.h"

PdfNotesController::PdfNotesController(QWidget* page, PdfViewer* viewer,
                                       const DocumentEntity& document,
                                       std::shared_ptr<PagedDocument> pdf,
                                       std::optional<NoteEntity> initialNote, QObject* parent)
    : QObject(parent),
      m_page(page),
      m_viewer(viewer),
      m_document(document),
      m_selection(std::make_unique<PdfTextSelection>(viewer, pdf)),
      m_highlighter(std::make_unique<NoteHighlighter>(pdf)) {
    m_highlighter->setActiveNote(std::move(initialNote));
    connect(m_highlighter.get(), &NoteHighlighter::pageReady, this, &PdfNotesController::repaint);
    connect(m_selection.get(), &PdfTextSelection::contextMenuRequested, this,
            &PdfNotesController::showToolbar);
    // The note's page is shown once the viewer is ready; look its text up again from there.
    connect(m_viewer, &PdfViewer::ready, this, [this] {
        m_highlighter->clearCache();
        repaint();
    });
    // The toolbar belongs where the text was; it goes when the view moves.
    connect(m_viewer, &PdfViewer::changed, this, &PdfNotesController::dismissToolbar);
    // After the screen's first frame.
    QTimer::singleShot(0, this, &PdfNotesController::reloadNotes);
}

PdfNotesController::~PdfNotesController() {
    dismissToolbar();
}

const std::optional<NoteEntity>& PdfNotesController::activeNote() const {
    return m_highlighter->activeNote();
}

void PdfNotesController::paintPage(QPainter& painter, int pageIndex, const QRectF&) {
    if (!m_viewer) {
        return;
    }
    m_highlighter->paint(painter, *m_viewer, pageIndex);
    m_selection->paint(painter, pageIndex);
}

bool PdfNotesController::handleBack() {
    const bool hadToolbar = m_toolbar != nullptr;
    dismissToolbar();
    const bool hadSelection = m_selection->hasSelection();
    m_selection->clear();
    return hadToolbar || hadSelection;
}

void PdfNotesController::reloadNotes() {
    const std::optional<QList<NoteEntity>> notes = DocumentNotes::load(m_document, activeNote());
    if (!notes) {
        return;  // not registered, or failed (logged): keep what is shown
    }
    m_notes = *notes;
    m_highlighter->clearCache();
    repaint();
    Q_EMIT notesChanged();
}

BottomSheet* PdfNotesController::showSavedNotes() {
    dismissToolbar();
    QPointer<PdfNotesController> self(this);
    return SavedNotesBottomSheet::show(m_page, m_notes, activeNote(),
                                       [self](const NoteEntity& note) {
                                           if (self)
                                               self->chooseNote(note);
                                       });
}

BottomSheet* PdfNotesController::showAddToNote(const QString& text) {
    // The page shown, which is not always the page the text came from.
    const int pageNumber =
        m_viewer && m_viewer->isReady() ? m_viewer->currentPageNumber().value_or(1) : 1;
    if (!sl.isRegistered<NoteCapture>()) {
        return nullptr;
    }
    BottomSheet* sheet = sl.get<NoteCapture>()->showAddToNote(m_page, text, m_document, pageNumber);
    if (sheet != nullptr) {
        connect(sheet, &BottomSheet::closed, this, &PdfNotesController::reloadNotes);
    }
    return sheet;
}

void PdfNotesController::chooseNote(const NoteEntity& note) {
    m_highlighter->setActiveNote(note);
    if (note.pageNumber > 0 && m_viewer && m_viewer->isReady()) {
        m_viewer->goToPage(note.pageNumber);
    }
    repaint();
}

void PdfNotesController::showToolbar(QPoint globalPos) {
    dismissToolbar();
    if (!m_page) {
        return;
    }
    QWidget* window = m_page->window();
    QPointer<PdfNotesController> self(this);
    m_toolbar = PdfCompactSelectionToolbar::show(
        m_page, m_selection.get(), window->mapFromGlobal(globalPos), [self](const QString& text) {
            if (self)
                self->showAddToNote(text);
        });
}

void PdfNotesController::dismissToolbar() {
    if (m_toolbar) {
        m_toolbar->dismiss();
    }
    m_toolbar = nullptr;
}

void PdfNotesController::repaint() {
    if (m_viewer) {
        m_viewer->viewport()->update();
    }
}
