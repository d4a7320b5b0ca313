#include "features/reader/pdf/viewer/pdf_viewer.h"

#include "core/utils/startup_probe.h"
#include "core/documents/paged_document.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/viewer/pdf_viewer_config.h"
#include "features/reader/pdf/viewer/pdf_zoom_steps.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// One page image may take at most this share of the render budget; past it (extreme zoom) the
// page is rendered smaller and scaled up rather than evicting every other page.
constexpr qint64 kPageShareOfBudget = 4;

}  // namespace

PdfViewer::ChangeBatch::ChangeBatch(PdfViewer& viewer) : m_viewer(viewer) {
    if (m_viewer.m_batchDepth++ == 0) {
        m_viewer.m_stateBeforeBatch = m_viewer.viewState();
    }
}

PdfViewer::ChangeBatch::~ChangeBatch() {
    if (--m_viewer.m_batchDepth == 0 && m_viewer.viewState() != m_viewer.m_stateBeforeBatch) {
        Q_EMIT m_viewer.changed();
    }
}

PdfViewer::PdfViewer(QWidget* parent) : QAbstractScrollArea(parent), m_input(*this) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(PdfViewerConfig::kArrowKeyStep);
    horizontalScrollBar()->setSingleStep(PdfViewerConfig::kArrowKeyStep);
    // Renders are asked for once per turn of the event loop, however many scroll steps came.
    m_renderTimer.setSingleShot(true);
    m_renderTimer.setInterval(0);
    connect(&m_renderTimer, &QTimer::timeout, this, &PdfViewer::submitRenders);
    connect(&m_sizeReader, &PdfPageSizeReader::pageSizesRead, this, &PdfViewer::onPageSizesRead);
    connect(&m_sizeReader, &PdfPageSizeReader::finished, this, [this] { m_sizesPending = false; });
}

PdfViewer::~PdfViewer() {
    clear();
}

void PdfViewer::setDocument(std::shared_ptr<PagedDocument> document,
                            std::shared_ptr<PdfRenderService> renderService,
                            int initialPageNumber) {
    clear();
    if (!document) {
        return;
    }
    m_document = std::move(document);
    m_renderService = std::move(renderService);
    m_scheduler.setService(m_renderService);
    if (m_renderService) {
        m_renderedConnection = connect(m_renderService.get(), &PdfRenderService::pageRendered, this,
                                       &PdfViewer::onPageRendered);
    }
    // The first page's size stands for the pages not read yet (as most documents have one page
    // size); the pass that reads them starts once the first renders are queued.
    QList<QSizeF> sizes = m_document->knownPageSizes();
    if (!sizes.isEmpty() && !sizes.first().isValid()) {
        sizes.first() = m_document->pageSize(0);
    }
    m_layout.setPageSizes(sizes);
    m_sizesPending = m_layout.estimatedPageCount() > 0;
    m_zoom = 1.0;
    m_pendingPageIndex = std::clamp(initialPageNumber, 1, std::max(pageCount(), 1)) - 1;
    relayout(std::nullopt);
}

void PdfViewer::pagesAdded() {
    if (!m_document) {
        return;
    }
    QList<QSizeF> sizes = m_document->knownPageSizes();
    if (sizes.size() <= pageCount()) {
        return;
    }
    ChangeBatch batch(*this);
    // The pages there keep their sizes (read or estimated); only the new ones are taken.
    for (int i = 0; i < pageCount(); ++i) {
        sizes[i] = m_layout.isEstimated(i) ? QSizeF() : m_layout.pagePointSize(i);
    }
    const std::optional<Anchor> anchor = m_laidOut ? std::optional<Anchor>(layoutAnchorAt({0, 0})) : std::nullopt;
    m_layout.setPageSizes(sizes);
    relayout(anchor);
    viewport()->update();
}

void PdfViewer::clear() {
    disconnect(m_renderedConnection);
    m_sizeReader.stop();
    m_sizesPending = false;
    m_scheduler.cancelAll();
    m_scheduler.setService(nullptr);
    m_renderService.reset();
    m_document.reset();
    m_layout.setPageSizes({});
    m_input.cancel();
    m_renderTimer.stop();
    m_laidOut = false;
    m_ready = false;
    m_pendingPageIndex.reset();
    m_zoom = 1.0;
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    viewport()->update();
}

bool PdfViewer::canLayOut() const {
    return m_document && contentsRect().width() > 0 &&
           (isVisible() || testAttribute(Qt::WA_Resized));
}

void PdfViewer::relayout(std::optional<Anchor> anchor) {
    if (!canLayOut() || m_inRelayout) {
        return;
    }
    ChangeBatch batch(*this);
    m_inRelayout = true;
    // Whether the vertical bar shows is decided here, from the height the pages take at the full
    // width, so the fit width cannot flip back and forth as the bar comes and goes.
    const QRect area = contentsRect();
    m_layout.setGeometry(area.width(), m_zoom);
    const QSizeF full = m_layout.contentSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const bool needsHorizontal = full.width() > area.width() + 0.5;
    const bool needsVertical =
        full.height() > area.height() - (needsHorizontal ? barHeight : 0) + 0.5;
    m_layout.setGeometry(needsVertical ? area.width() - barWidth : area.width(), m_zoom);
    setVerticalScrollBarPolicy(needsVertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    updateScrollBars();
    m_laidOut = true;

    if (m_pendingPageIndex && pageCount() > 0) {
        setScrollPosition({scrollPosition().x(), pageScrollTop(*m_pendingPageIndex)});
    } else if (anchor) {
        setScrollPosition(m_layout.fromPage(anchor->pageIndex, anchor->pagePoint) -
                          anchor->viewportPos);
    }
    m_pendingPageIndex.reset();
    m_inRelayout = false;

    scheduleRenders();
    if (!m_renderService) {
        startSizePass();
    }
    viewport()->update();
    if (!m_ready) {
        m_ready = true;
        Q_EMIT ready();
    }
}

void PdfViewer::updateScrollBars() {
    const QSizeF content = m_layout.contentSize();
    // The horizontal range first: showing or hiding its bar changes the viewport's height.
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, int(std::ceil(content.width() - viewport()->width()))));
    horizontal->setPageStep(viewport()->width());
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, int(std::ceil(content.height() - viewport()->height()))));
    vertical->setPageStep(viewport()->height());
}

PdfViewer::Anchor PdfViewer::anchorAt(QPointF viewportPos) const {
    const auto [page, point] = mapToNearestPage(viewportPos);
    return {std::max(page, 0), point, viewportPos};
}

PdfViewer::Anchor PdfViewer::layoutAnchorAt(QPointF viewportPos) const {
    const QPointF content = scrollPosition() + viewportPos;
    int page = std::max(m_layout.pageAt(content.y()), 0);
    if (content.y() >= m_layout.pageRect(page).bottom() && page + 1 < pageCount()) {
        ++page;
    }
    QPointF point = m_layout.toPage(page, content);
    if (point.y() < 0) {
        // In a margin: the top of the page below stays where it is, as margins do not scale.
        point.setY(0);
        viewportPos.setY(m_layout.pageRect(page).top() - scrollPosition().y());
    }
    return {page, point, viewportPos};
}

QPointF PdfViewer::scrollPosition() const {
    return {double(horizontalScrollBar()->value()), double(verticalScrollBar()->value())};
}

void PdfViewer::setScrollPosition(QPointF position) {
    ChangeBatch batch(*this);
    horizontalScrollBar()->setValue(qRound(position.x()));
    verticalScrollBar()->setValue(qRound(position.y()));
}

void PdfViewer::scrollBy(QPointF delta) {
    setScrollPosition(scrollPosition() + delta);
}

PdfViewer::ViewState PdfViewer::viewState() const {
    return {scrollPosition(), m_zoom, m_layout.viewWidth(), currentPageNumber()};
}

void PdfViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (m_inRelayout) {
        return;
    }
    if (!m_laidOut) {
        relayout(std::nullopt);
        return;
    }
    // Keep the page point at the top centre of the view where it is.
    Anchor anchor = anchorAt({m_layout.viewWidth() / 2, 0.0});
    anchor.viewportPos = {viewport()->width() / 2.0, 0.0};
    relayout(anchor);
}

void PdfViewer::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    if (!m_laidOut) {
        relayout(std::nullopt);
    }
}

void PdfViewer::scrollContentsBy(int, int) {
    viewport()->update();
    scheduleRenders();
    // Inside an operation of ours the batch reports; otherwise a scroll bar moved.
    if (m_batchDepth == 0) {
        Q_EMIT changed();
    }
}

// Navigation

std::optional<int> PdfViewer::currentPageNumber() const {
    if (!m_ready || pageCount() == 0) {
        return std::nullopt;
    }
    const double top = scrollPosition().y();
    const double bottom = top + viewport()->height();
    const auto [first, last] = m_layout.pagesBetween(top, bottom);
    if (first > last) {
        return m_layout.pageAt(top) + 1;
    }
    int best = first;
    double bestShown = -1.0;
    for (int i = first; i <= last; ++i) {
        const QRectF page = m_layout.pageRect(i);
        const double shown = std::min(bottom, page.bottom()) - std::max(top, page.top());
        if (shown > bestShown + 0.5) {  // half a pixel: equal pages at fractional positions tie
            best = i;
            bestShown = shown;
        }
    }
    return best + 1;
}

void PdfViewer::goToPage(int pageNumber) {
    if (!m_document || pageCount() == 0) {
        return;
    }
    const int index = std::clamp(pageNumber, 1, pageCount()) - 1;
    if (!m_laidOut) {
        m_pendingPageIndex = index;
        return;
    }
    setScrollPosition({scrollPosition().x(), pageScrollTop(index)});
}

double PdfViewer::pageScrollTop(int pageIndex) const {
    // The first page keeps the margin above it: nothing else is up there.
    return pageIndex == 0 ? 0.0 : m_layout.pageRect(pageIndex).top();
}

void PdfViewer::goToRect(int pageIndex, const QRectF& pageRectInPoints) {
    if (!m_laidOut || pageIndex < 0 || pageIndex >= pageCount()) {
        return;
    }
    const double scale = m_layout.scale();
    const QRectF target(m_layout.fromPage(pageIndex, pageRectInPoints.topLeft()),
                        pageRectInPoints.size() * scale);
    const QRectF view(scrollPosition(), QSizeF(viewport()->size()));
    QPointF position = view.topLeft();
    if (target.left() < view.left() || target.right() > view.right()) {
        position.setX(target.center().x() - view.width() / 2);
    }
    if (target.top() < view.top() || target.bottom() > view.bottom()) {
        position.setY(target.center().y() - view.height() / 2);
    }
    setScrollPosition(position);
}

void PdfViewer::zoomIn() {
    setZoom(PdfZoomSteps::next(m_zoom));
}

void PdfViewer::zoomOut() {
    setZoom(PdfZoomSteps::previous(m_zoom));
}

void PdfViewer::setZoom(double zoom) {
    zoomAt(zoom, QRectF(viewport()->rect()).center());
}

void PdfViewer::zoomAt(double zoom, QPointF viewportPos) {
    zoom = PdfZoomSteps::clamp(zoom);
    if (std::abs(zoom - m_zoom) < 1e-9) {
        return;
    }
    if (!m_laidOut) {
        m_zoom = zoom;
        return;
    }
    ChangeBatch batch(*this);
    const Anchor anchor = anchorAt(viewportPos);
    m_zoom = zoom;
    // Every queued render is for the old size now.
    m_scheduler.cancelAll();
    relayout(anchor);
}

// Mapping

PdfViewGeometry PdfViewer::geometry() const {
    return {m_layout, scrollPosition(), devicePixelRatioF()};
}

QSize PdfViewer::renderPixelSize(int pageIndex) const {
    if (!m_renderService) {
        return geometry().pagePixelSize(pageIndex);
    }
    // Bytes per page image at most, 4 bytes a pixel.
    const double maxPixels = double(m_renderService->budgetBytes()) / kPageShareOfBudget / 4;
    return geometry().renderPixelSize(pageIndex, maxPixels);
}

QRectF PdfViewer::drawnPageRect(int pageIndex) const {
    return geometry().drawnPageRect(pageIndex);
}

QRectF PdfViewer::mapFromPage(int pageIndex, const QRectF& pageRectInPoints) const {
    return m_laidOut ? geometry().mapFromPage(pageIndex, pageRectInPoints) : QRectF();
}

std::optional<std::pair<int, QPointF>> PdfViewer::mapToPage(QPoint viewportPos) const {
    return m_laidOut ? geometry().mapToPage(QPointF(viewportPos)) : std::nullopt;
}

std::pair<int, QPointF> PdfViewer::mapToNearestPage(QPointF viewportPos) const {
    return m_laidOut ? geometry().mapToNearestPage(viewportPos) : std::make_pair(-1, QPointF());
}

// Rendering and painting

void PdfViewer::scheduleRenders() {
    if (m_renderService && m_laidOut) {
        m_renderTimer.start();
    }
}

void PdfViewer::submitRenders() {
    if (!m_renderService || !m_laidOut) {
        return;
    }
    m_scheduler.submit(
        PdfRenderScheduler::plan(m_layout, scrollPosition().y(), viewport()->height(),
                                 [this](int page) { return renderPixelSize(page); }));
    startSizePass();
}

void PdfViewer::startSizePass() {
    if (!m_sizesPending || m_sizeReader.isRunning()) {
        return;
    }
    int first = 0;
    while (first < pageCount() && !m_layout.isEstimated(first)) {
        ++first;
    }
    m_sizeReader.start(m_document, first);
}

void PdfViewer::onPageSizesRead(int firstPage, const QList<QSizeF>& sizes) {
    ChangeBatch batch(*this);
    // The page point at the top centre of the view stays there.
    const std::optional<Anchor> anchor =
        m_laidOut ? std::optional(layoutAnchorAt({viewport()->width() / 2.0, 0.0})) : std::nullopt;
    if (m_layout.updatePageSizes(firstPage, sizes) && m_laidOut) {
        relayout(anchor);
    }
}

void PdfViewer::onPageRendered(int pageIndex, QSize pixelSize) {
    m_scheduler.rendered(pageIndex, pixelSize);
    if (!m_laidOut || pageIndex < 0 || pageIndex >= pageCount()) {
        return;
    }
    const QRect page = drawnPageRect(pageIndex).toAlignedRect();
    if (page.intersects(viewport()->rect())) {
        viewport()->update(page);
    }
}

void PdfViewer::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (!m_laidOut || pageCount() == 0) {
        painter.fillRect(event->rect(), QColor::fromRgba(PdfViewerConfig::kBackground));
        return;
    }
    if (devicePixelRatioF() != m_paintedDevicePixelRatio) {
        // Moved to a screen of another density: every page wants a new image size.
        m_paintedDevicePixelRatio = devicePixelRatioF();
        scheduleRenders();
    }
    const PdfViewGeometry view = geometry();
    m_canvas.paint(painter, event->rect(),
                   {m_layout, view, scrollPosition().y(), m_renderService.get(),
                    [this](int page) { return renderPixelSize(page); }, m_pagePainter});
    if (StartupProbe::awaitsFirstPage() && m_renderService &&
        event->rect().intersects(view.drawnPageRect(0).toAlignedRect()) &&
        m_renderService->cached(0, renderPixelSize(0))) {
        StartupProbe::firstPagePainted(renderPixelSize(0));
    }
}

// Input

void PdfViewer::setPagePainter(PagePainter painter) {
    m_pagePainter = std::move(painter);
    viewport()->update();
}

void PdfViewer::setMouseInteraction(MouseInteraction interaction) {
    m_input.setMouseInteraction(std::move(interaction));
}

bool PdfViewer::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::NativeGesture &&
        m_input.nativeGesture(static_cast<QNativeGestureEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PdfViewer::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(m_input.mousePress(event));
}

void PdfViewer::mouseMoveEvent(QMouseEvent* event) {
    event->setAccepted(m_input.mouseMove(event));
}

void PdfViewer::mouseReleaseEvent(QMouseEvent* event) {
    event->setAccepted(m_input.mouseRelease(event));
}

void PdfViewer::mouseDoubleClickEvent(QMouseEvent* event) {
    event->setAccepted(m_input.mouseDoubleClick(event));
}

void PdfViewer::wheelEvent(QWheelEvent* event) {
    event->setAccepted(m_input.wheel(event));
}

void PdfViewer::keyPressEvent(QKeyEvent* event) {
    if (!m_input.keyPress(event)) {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void PdfViewer::contextMenuEvent(QContextMenuEvent* event) {
    const auto hit = mapToPage(event->pos());
    Q_EMIT contextMenuRequested(event->globalPos(), hit ? hit->first : -1,
                                hit ? hit->second : QPointF());
    event->accept();
}
