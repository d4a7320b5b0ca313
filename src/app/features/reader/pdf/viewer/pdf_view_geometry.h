#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <optional>
#include <utility>

class PdfPageLayout;

// Where the pages of a layout are drawn in the viewport for one scroll position and device
// pixel ratio, and the mapping between viewport and page points. Pages start on a whole device
// pixel and take a whole number of device pixels, so their images are copied, not resampled;
// the mappings follow the drawn image. A value for one frame: it refers to the layout.
class PdfViewGeometry {
public:
    PdfViewGeometry(const PdfPageLayout& layout, QPointF scrollPosition, double devicePixelRatio);

    // Device pixels the page takes on screen.
    QSize pagePixelSize(int pageIndex) const;
    // That size held within `maxPixels` (aspect kept), for a renderer with a memory budget.
    QSize renderPixelSize(int pageIndex, double maxPixels) const;
    QRectF drawnPageRect(int pageIndex) const;
    // Drawn logical pixels per point, per axis.
    QSizeF drawnScale(int pageIndex) const;

    QRectF mapFromPage(int pageIndex, const QRectF& pageRectInPoints) const;
    // The page under the point; none outside every page.
    std::optional<std::pair<int, QPointF>> mapToPage(QPointF viewportPos) const;
    // The page whose slot holds the point's row (the page above in a gap) and the point on it,
    // not clamped; {-1, {}} without pages.
    std::pair<int, QPointF> mapToNearestPage(QPointF viewportPos) const;

private:
    const PdfPageLayout& m_layout;
    QPointF m_scroll;
    double m_devicePixelRatio;
};
