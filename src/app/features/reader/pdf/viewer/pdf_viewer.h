#pragma once

#include "features/reader/pdf/viewer/pdf_page_canvas.h"
#include "features/reader/pdf/viewer/pdf_page_layout.h"
#include "features/reader/pdf/viewer/pdf_page_size_reader.h"
#include "features/reader/pdf/viewer/pdf_render_scheduler.h"
#include "features/reader/pdf/viewer/pdf_view_geometry.h"
#include "features/reader/pdf/viewer/pdf_viewer_input.h"

#include <QAbstractScrollArea>
#include <QPointF>
#include <QRectF>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class PagedDocument;
class PdfRenderService;
class QPainter;

// A continuous, zoomable column of pages (a PDF, or any paged document). Pages are laid out from their sizes alone (no
// widget per page) and painted from the render service's cache: the exact image when it is
// there, else a scaled image of another size, else a white page while it renders.
//
// Reading every page's size takes the engine a while on long documents, so the first layout
// takes the sizes not read yet from the pages before them (uniform pages: from the first) and
// the real sizes are read in the background, behind the visible renders. Each batch that moves
// anything is laid out again with the page point at the top of the view held in place.
//
// Zoom 1 fits the widest page to the view's width minus the margins; narrower pages are
// centred. The current page is the page that shows the most rows of the view; of two that show
// as many, the upper one.
//
// Shares ownership of the document and the render service it is given. UI thread only.
class PdfViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Called after each page is painted, in viewport coordinates: the page's drawn rectangle and
    // how many logical pixels one point of the page takes. Not clipped to the page.
    using PagePainter = PdfPageCanvas::PagePainter;
    using MouseInteraction = PdfViewerInput::MouseInteraction;

    explicit PdfViewer(QWidget* parent = nullptr);
    ~PdfViewer() override;

    // Shows `document`, rendered by `renderService`, opening at the top of the 1-based
    // `initialPageNumber` (values below 1 open page 1, values past the end the last page).
    // `ready` follows once the view has a size to lay the pages out in.
    void setDocument(std::shared_ptr<PagedDocument> document,
                     std::shared_ptr<PdfRenderService> renderService, int initialPageNumber = 1);
    // Shows nothing and lets go of the document and the service.
    void clear();
    // The document's page count grew (a document laid out while shown): the new pages are laid
    // out after the others, the view held where it is.
    void pagesAdded();
    const std::shared_ptr<PagedDocument>& document() const { return m_document; }
    // Whether the background pass over the page sizes is over, so that the layout is exact;
    // true without a document.
    bool pageSizesKnown() const { return !m_sizesPending; }

    // Navigation.
    bool isReady() const { return m_ready; }
    // 1-based; none before the view is ready or when the document has no pages.
    std::optional<int> currentPageNumber() const;
    int pageCount() const { return m_layout.pageCount(); }
    // Puts the top of the page (1-based, clamped) at the top of the view; page 1 keeps the
    // margin above it. Before the view is ready the jump is kept and made once it is.
    void goToPage(int pageNumber);
    // Brings a rectangle of a page (points) into view: left where it is when it is fully
    // visible, otherwise centred along each axis on which it is not.
    void goToRect(int pageIndex, const QRectF& pageRectInPoints);
    void zoomIn();
    void zoomOut();
    // Zooms around the centre of the view (clamped to the zoom range).
    void setZoom(double zoom);
    // Zooms keeping the page point under `viewportPos` where it is.
    void zoomAt(double zoom, QPointF viewportPos);
    double zoom() const { return m_zoom; }
    void scrollBy(QPointF delta);
    // Content coordinates of the view's top-left corner.
    QPointF scrollPosition() const;

    // Decorations and page interaction.
    void setPagePainter(PagePainter painter);
    // Asked first about left and right button presses, moves, releases and double clicks; what
    // it claims does not pan or zoom. Middle-button drags always pan.
    void setMouseInteraction(MouseInteraction interaction);
    // Page rectangle in points -> viewport coordinates, as drawn now.
    QRectF mapFromPage(int pageIndex, const QRectF& pageRectInPoints) const;
    // The page under a viewport point and the point on it in points; none outside the pages.
    std::optional<std::pair<int, QPointF>> mapToPage(QPoint viewportPos) const;
    // The page drawn nearest to a viewport point (the page above in a gap) and the point in
    // points, not clamped to the page; {-1, {}} without pages. For drags that leave a page.
    std::pair<int, QPointF> mapToNearestPage(QPointF viewportPos) const;
    // Where a page is drawn, in viewport coordinates.
    QRectF drawnPageRect(int pageIndex) const;
    const PdfPageLayout& layout() const { return m_layout; }
    // The page's size on screen in device pixels, held within a share of the image budget at
    // extreme zoom: the size its image is rendered at.
    QSize renderPixelSize(int pageIndex) const;

Q_SIGNALS:
    // The first layout of a document is done: navigation works from here on.
    void ready();
    // The view scrolled, zoomed, was resized, or the current page changed.
    void changed();
    // Right click or the context-menu key; pageIndex is -1 outside every page.
    void contextMenuRequested(QPoint globalPos, int pageIndex, QPointF pagePoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A page point pinned to a viewport position across a relayout.
    struct Anchor {
        int pageIndex = 0;
        QPointF pagePoint;
        QPointF viewportPos;
    };
    // What `changed` reports on: where the view is, its zoom and its current page.
    struct ViewState {
        QPointF scroll;
        double zoom = 1.0;
        double layoutWidth = 0.0;
        std::optional<int> currentPage;
        friend bool operator==(const ViewState&, const ViewState&) = default;
    };
    // Collects the steps of one operation into at most one `changed` signal, sent only when the
    // view state differs at the end.
    class ChangeBatch {
    public:
        explicit ChangeBatch(PdfViewer& viewer);
        ~ChangeBatch();

    private:
        PdfViewer& m_viewer;
    };

    bool canLayOut() const;
    void relayout(std::optional<Anchor> anchor);
    void updateScrollBars();
    Anchor anchorAt(QPointF viewportPos) const;
    // The same from the layout alone (not the drawn pages): it maps back to the very same
    // scroll position when nothing above it changed.
    Anchor layoutAnchorAt(QPointF viewportPos) const;
    void startSizePass();
    void onPageSizesRead(int firstPage, const QList<QSizeF>& sizes);
    void setScrollPosition(QPointF position);
    ViewState viewState() const;
    void scheduleRenders();
    void submitRenders();
    void onPageRendered(int pageIndex, QSize pixelSize);
    PdfViewGeometry geometry() const;
    // Scroll position that puts a page's top at the top of the view.
    double pageScrollTop(int pageIndex) const;

    std::shared_ptr<PagedDocument> m_document;
    std::shared_ptr<PdfRenderService> m_renderService;
    QMetaObject::Connection m_renderedConnection;
    PdfPageLayout m_layout;
    PdfPageSizeReader m_sizeReader;
    PdfRenderScheduler m_scheduler;
    PdfPageCanvas m_canvas;
    PdfViewerInput m_input;
    PagePainter m_pagePainter;
    QTimer m_renderTimer;

    double m_zoom = 1.0;
    double m_paintedDevicePixelRatio = 0.0;
    bool m_laidOut = false;
    bool m_ready = false;
    bool m_inRelayout = false;
    // Some page sizes are estimates and the background pass has not finished.
    bool m_sizesPending = false;
    std::optional<int> m_pendingPageIndex;
    int m_batchDepth = 0;
    ViewState m_stateBeforeBatch;
};
