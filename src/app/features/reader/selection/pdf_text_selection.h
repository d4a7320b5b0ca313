#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "features/reader/selection/pdf_selection_resolver.h"
#include "features/reader/selection/pdf_selection_span.h"
#include "features/reader/selection/pdf_text_layout_cache.h"

class PagedDocument;
class PdfViewer;
class QMouseEvent;
class QPainter;

// Text selection on a PDF viewer. Dragging with the left button from text selects up to the
// pointer (across pages too), a double click selects a word, Ctrl+A selects the whole document,
// Ctrl+C copies when the document allows it and Escape clears. Presses away from text pan as
// before; the pointer is a text cursor over text. Where characters lie is worked out in jobs of
// the document's queue (selection priority), so a selection follows the pointer a moment later;
// changed() tells when.
//
// Takes the viewer's mouse interaction; the owner of the viewer's page painter calls paint().
// Lets go of the viewer when destroyed. UI thread.
class PdfTextSelection : public QObject {
    Q_OBJECT
public:
    PdfTextSelection(PdfViewer* viewer, std::shared_ptr<PagedDocument> document,
                     QObject* parent = nullptr);
    ~PdfTextSelection() override;

    // Whether the document's permissions allow copying its text.
    bool copyAllowed() const;
    // Some text is selected (select-all included).
    bool hasSelection() const { return m_allSelected || !m_spans.isEmpty(); }
    // The whole text was selected with select-all; any new selection clears it.
    bool isAllSelected() const { return m_allSelected; }
    // The selected characters page by page (empty after select-all, which covers every page).
    const QList<PdfSelectionSpan>& spans() const { return m_spans; }
    // A drag or double click is still being worked out.
    bool isResolving() const { return m_inFlight || m_pending.has_value(); }

    // The selected text with "\n" line ends, pages apart by a line end; "" without a selection.
    // For select-all, read on a worker thread.
    QCoro::Task<QString> selectedText() const;
    // Puts the selected text on the clipboard, when copying is allowed.
    void copy();
    void selectAll();
    void clear();

    // Draws this page's part of the selection; the viewer's page painter calls it.
    void paint(QPainter& painter, int pageIndex) const;

Q_SIGNALS:
    void changed();
    // Where to offer the selection actions: after a drag or double click that selected text,
    // and on a right click. Global coordinates.
    void contextMenuRequested(QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Request = PdfSelectionResolver::Request;

    bool handleMouse(QMouseEvent* event, int pageIndex, QPointF pagePoint);
    bool handleKey(QEvent* event);
    bool isOverText(int pageIndex, QPointF pagePoint);
    void updateCursor(int pageIndex, QPointF pagePoint);
    void setTextCursor(bool on);
    // Forgets the selection and any work on it; true when there was a selection.
    bool reset();
    void resolve(const Request& request);
    void resolveNext();
    void receive(quint64 generation, const PdfSelectionResolver::Result& result);
    void repaint() const;

    QPointer<PdfViewer> m_viewer;
    std::shared_ptr<PagedDocument> m_document;
    std::unique_ptr<PdfTextLayoutCache> m_layouts;

    QList<PdfSelectionSpan> m_spans;
    bool m_allSelected = false;

    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    Request m_drag;
    // The latest request not yet started, with the generation it belongs to.
    std::optional<std::pair<quint64, Request>> m_pending;
    bool m_inFlight = false;
    // Counts resets; results of older work are dropped.
    quint64 m_generation = 0;
    std::optional<QPoint> m_menuAt;
    // Set on destruction: a read of the whole text still under way ends at its next page.
    std::shared_ptr<std::atomic_bool> m_stopped = std::make_shared<std::atomic_bool>(false);
    quint64 m_group = 0;  // resolving jobs, dropped with the selection
};
