#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <utility>

// The continuous column of pages in content coordinates (logical pixels, origin at the top-left
// of the scrollable content). Page sizes are summed once when set or updated (O(pages)); every
// query after a zoom or width change is O(1) or O(log pages), so a thousand pages cost nothing
// per frame.
//
// Sizes may start as estimates: a page whose size is not read yet is laid out at the size of
// the nearest read page before it (after it for pages before the first read one), so a document
// of uniform pages is laid out exactly from its first page alone.
class PdfPageLayout {
public:
    // Page sizes in points, in page order; an invalid size (QSizeF()) marks a page not read yet.
    void setPageSizes(const QList<QSizeF>& pointSizes);
    // Read sizes for pages [first, first + sizes.size()) (invalid ones stay estimated); the
    // estimates of the other unread pages follow. Whether any page's size changed. O(pages).
    bool updatePageSizes(int first, const QList<QSizeF>& pointSizes);
    bool isEstimated(int pageIndex) const { return m_estimated.at(pageIndex); }
    int estimatedPageCount() const { return m_estimatedCount; }
    // Width the column is fitted to (the view's width) and the zoom over that fit.
    void setGeometry(double viewWidth, double zoom);

    int pageCount() const { return m_pointSizes.size(); }
    double zoom() const { return m_zoom; }
    double viewWidth() const { return m_viewWidth; }
    // Logical pixels per point at zoom 1: the widest page fills the width minus the margins.
    double fitScale() const;
    // Logical pixels per point at the current zoom.
    double scale() const { return m_zoom * fitScale(); }

    QSizeF contentSize() const;
    QSizeF pagePointSize(int pageIndex) const { return m_pointSizes.at(pageIndex); }
    QRectF pageRect(int pageIndex) const;

    // The page whose slot holds content y: the last page whose top is at or above y (page 0
    // above the first page). -1 without pages.
    int pageAt(double y) const;
    // First and last page that intersect [top, bottom); first > last when none.
    std::pair<int, int> pagesBetween(double top, double bottom) const;

    // Content position <-> point on a page (in points; not clamped to the page).
    QPointF toPage(int pageIndex, QPointF contentPos) const;
    QPointF fromPage(int pageIndex, QPointF pagePoint) const;

private:
    double pageTop(int pageIndex) const;
    // Fills in the estimated pages and sums the sizes again; whether an estimate changed.
    bool rebuild();

    // Laid-out sizes: the read ones and the estimates.
    QList<QSizeF> m_pointSizes;
    QList<bool> m_estimated;
    int m_estimatedCount = 0;
    // m_heightSums[i]: sum of the heights (points) of pages before i; one extra entry at the end.
    QList<double> m_heightSums{0.0};
    double m_maxPointWidth = 0.0;
    double m_viewWidth = 0.0;
    double m_zoom = 1.0;
};
