#include "features/reader/pdf/viewer/pdf_page_layout.h"

#include "features/reader/pdf/viewer/pdf_viewer_config.h"

#include <algorithm>

namespace {
constexpr double kSpacing = PdfViewerConfig::kPageSpacing;
constexpr QSizeF kFallbackPageSize{612, 792};
}  // namespace

void PdfPageLayout::setPageSizes(const QList<QSizeF>& pointSizes) {
    m_pointSizes = pointSizes;
    m_estimated.resize(pointSizes.size());
    for (int i = 0; i < pointSizes.size(); ++i) {
        m_estimated[i] = !pointSizes[i].isValid();
    }
    rebuild();
}

bool PdfPageLayout::updatePageSizes(int first, const QList<QSizeF>& pointSizes) {
    bool changed = false;
    const int end = std::min<qsizetype>(qsizetype(first) + pointSizes.size(), pageCount());
    for (int i = std::max(first, 0); i < end; ++i) {
        const QSizeF& size = pointSizes[i - first];
        if (!size.isValid()) {
            continue;
        }
        changed = changed || size != m_pointSizes[i];
        m_pointSizes[i] = size;
        m_estimated[i] = false;
    }
    const bool estimatesChanged = rebuild();
    return changed || estimatesChanged;
}

bool PdfPageLayout::rebuild() {
    bool estimatesChanged = false;
    m_estimatedCount = int(std::count(m_estimated.cbegin(), m_estimated.cend(), true));
    if (m_estimatedCount > 0) {
        // A read page's size stands for the unread pages after it; pages before the first read
        // one take its size too (or a Letter page when nothing is read).
        const auto firstRead = std::find(m_estimated.cbegin(), m_estimated.cend(), false);
        QSizeF estimate = firstRead == m_estimated.cend()
                              ? kFallbackPageSize
                              : m_pointSizes[int(firstRead - m_estimated.cbegin())];
        for (int i = 0; i < pageCount(); ++i) {
            if (m_estimated[i]) {
                estimatesChanged = estimatesChanged || m_pointSizes[i] != estimate;
                m_pointSizes[i] = estimate;
            } else {
                estimate = m_pointSizes[i];
            }
        }
    }
    m_heightSums.clear();
    m_heightSums.reserve(m_pointSizes.size() + 1);
    double sum = 0.0;
    m_maxPointWidth = 0.0;
    m_heightSums.append(0.0);
    for (const QSizeF& size : std::as_const(m_pointSizes)) {
        sum += std::max(size.height(), 0.0);
        m_heightSums.append(sum);
        m_maxPointWidth = std::max(m_maxPointWidth, size.width());
    }
    return estimatesChanged;
}

void PdfPageLayout::setGeometry(double viewWidth, double zoom) {
    m_viewWidth = std::max(viewWidth, 0.0);
    m_zoom = zoom;
}

double PdfPageLayout::fitScale() const {
    if (m_maxPointWidth <= 0.0) {
        return 1.0;
    }
    // A view narrower than its margins still shows pages one pixel wide rather than none.
    return std::max(m_viewWidth - 2 * kSpacing, 1.0) / m_maxPointWidth;
}

QSizeF PdfPageLayout::contentSize() const {
    if (m_pointSizes.isEmpty()) {
        return {m_viewWidth, 0.0};
    }
    const double width = std::max(m_viewWidth, m_maxPointWidth * scale() + 2 * kSpacing);
    return {width, pageTop(pageCount())};
}

double PdfPageLayout::pageTop(int pageIndex) const {
    return kSpacing * (pageIndex + 1) + scale() * m_heightSums.at(pageIndex);
}

QRectF PdfPageLayout::pageRect(int pageIndex) const {
    const double s = scale();
    const QSizeF size = m_pointSizes.at(pageIndex) * s;
    const double left = (contentSize().width() - size.width()) / 2;
    return {QPointF(left, pageTop(pageIndex)), size};
}

int PdfPageLayout::pageAt(double y) const {
    if (m_pointSizes.isEmpty()) {
        return -1;
    }
    int low = 0;
    int high = pageCount() - 1;
    // Last page whose top <= y.
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (pageTop(mid) <= y) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

std::pair<int, int> PdfPageLayout::pagesBetween(double top, double bottom) const {
    if (m_pointSizes.isEmpty() || bottom <= top) {
        return {0, -1};
    }
    int first = pageAt(top);
    if (pageRect(first).bottom() <= top) {
        ++first;  // top lies in the gap below `first`
    }
    int last = pageAt(bottom);
    if (pageTop(last) >= bottom) {
        --last;
    }
    return {first, last};
}

QPointF PdfPageLayout::toPage(int pageIndex, QPointF contentPos) const {
    const QRectF rect = pageRect(pageIndex);
    return (contentPos - rect.topLeft()) / scale();
}

QPointF PdfPageLayout::fromPage(int pageIndex, QPointF pagePoint) const {
    return pageRect(pageIndex).topLeft() + pagePoint * scale();
}
