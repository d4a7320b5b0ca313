#pragma once

#include "features/reader/pdf/viewer/pdf_page_shadow.h"

#include <QRect>
#include <QRectF>
#include <QSize>

#include <functional>

class PdfPageLayout;
class PdfRenderService;
class PdfViewGeometry;
class QPainter;

// Paints the pages that reach into a dirty part of the viewport: all shadows first (so none
// falls on the page below), then each page's image, a scaled image of another size while the
// right one renders, or white paper, then the page's decorations. UI thread.
class PdfPageCanvas {
public:
    // Called after each page is painted, in viewport coordinates: the page's drawn rectangle and
    // how many logical pixels one point of the page takes.
    using PagePainter = std::function<void(QPainter&, int pageIndex, const QRectF& drawnPageRect,
                                           double pointsToPixels)>;
    using RenderSizeOf = std::function<QSize(int pageIndex)>;

    struct Frame {
        const PdfPageLayout& layout;
        const PdfViewGeometry& geometry;
        double scrollTop = 0.0;
        const PdfRenderService* renderService = nullptr;  // none: white pages
        RenderSizeOf renderSizeOf;
        const PagePainter& pagePainter;
    };

    void paint(QPainter& painter, const QRect& dirty, const Frame& frame);

private:
    void paintPage(QPainter& painter, int pageIndex, const Frame& frame);

    PdfPageShadow m_shadow;
};
