#include "features/reader/pdf/viewer/pdf_view_geometry.h"

#include "features/reader/pdf/viewer/pdf_page_layout.h"

#include <algorithm>
#include <cmath>

namespace {

double snap(double value, double devicePixelRatio) {
    return std::round(value * devicePixelRatio) / devicePixelRatio;
}

}  // namespace

PdfViewGeometry::PdfViewGeometry(const PdfPageLayout& layout, QPointF scrollPosition,
                                 double devicePixelRatio)
    : m_layout(layout), m_scroll(scrollPosition), m_devicePixelRatio(devicePixelRatio) {}

QSize PdfViewGeometry::pagePixelSize(int pageIndex) const {
    const QSizeF size = m_layout.pageRect(pageIndex).size() * m_devicePixelRatio;
    return {std::max(1, qRound(size.width())), std::max(1, qRound(size.height()))};
}

QSize PdfViewGeometry::renderPixelSize(int pageIndex, double maxPixels) const {
    const QSize exact = pagePixelSize(pageIndex);
    const double pixels = double(exact.width()) * exact.height();
    if (pixels <= maxPixels || maxPixels <= 0) {
        return exact;
    }
    const double shrink = std::sqrt(maxPixels / pixels);
    return {std::max(1, int(exact.width() * shrink)), std::max(1, int(exact.height() * shrink))};
}

QRectF PdfViewGeometry::drawnPageRect(int pageIndex) const {
    const double dpr = m_devicePixelRatio;
    const QPointF topLeft = m_layout.pageRect(pageIndex).topLeft() - m_scroll;
    return {QPointF(snap(topLeft.x(), dpr), snap(topLeft.y(), dpr)),
            QSizeF(pagePixelSize(pageIndex)) / dpr};
}

QSizeF PdfViewGeometry::drawnScale(int pageIndex) const {
    const QSizeF points = m_layout.pagePointSize(pageIndex);
    const QSizeF drawn = drawnPageRect(pageIndex).size();
    return {points.width() > 0 ? drawn.width() / points.width() : 1.0,
            points.height() > 0 ? drawn.height() / points.height() : 1.0};
}

QRectF PdfViewGeometry::mapFromPage(int pageIndex, const QRectF& pageRectInPoints) const {
    if (pageIndex < 0 || pageIndex >= m_layout.pageCount()) {
        return {};
    }
    const QRectF page = drawnPageRect(pageIndex);
    const QSizeF scale = drawnScale(pageIndex);
    return {page.left() + pageRectInPoints.left() * scale.width(),
            page.top() + pageRectInPoints.top() * scale.height(),
            pageRectInPoints.width() * scale.width(), pageRectInPoints.height() * scale.height()};
}

std::optional<std::pair<int, QPointF>> PdfViewGeometry::mapToPage(QPointF viewportPos) const {
    const auto [page, point] = mapToNearestPage(viewportPos);
    if (page < 0 || !drawnPageRect(page).contains(viewportPos)) {
        return std::nullopt;
    }
    return std::make_pair(page, point);
}

std::pair<int, QPointF> PdfViewGeometry::mapToNearestPage(QPointF viewportPos) const {
    if (m_layout.pageCount() == 0) {
        return {-1, {}};
    }
    const int page = m_layout.pageAt(m_scroll.y() + viewportPos.y());
    const QPointF offset = viewportPos - drawnPageRect(page).topLeft();
    const QSizeF scale = drawnScale(page);
    return {page, QPointF(offset.x() / scale.width(), offset.y() / scale.height())};
}
