#include "features/reader/pdf/viewer/pdf_render_scheduler.h"

#include "features/reader/pdf/viewer/pdf_page_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Pages in [first, last] ordered by the distance of their centre from `centreY`.
QList<int> byDistance(const PdfPageLayout& layout, int first, int last, double centreY) {
    QList<int> pages;
    for (int i = first; i <= last; ++i) {
        pages.append(i);
    }
    std::stable_sort(pages.begin(), pages.end(), [&](int a, int b) {
        return std::abs(layout.pageRect(a).center().y() - centreY) <
               std::abs(layout.pageRect(b).center().y() - centreY);
    });
    return pages;
}

}  // namespace

QList<PdfRenderScheduler::Request> PdfRenderScheduler::plan(const PdfPageLayout& layout,
                                                            double viewTop, double viewHeight,
                                                            const PixelSizeOf& pixelSizeOf) {
    QList<Request> requests;
    if (layout.pageCount() == 0 || viewHeight <= 0) {
        return requests;
    }
    const double centre = viewTop + viewHeight / 2;
    const auto [first, last] = layout.pagesBetween(viewTop, viewTop + viewHeight);
    for (int page : byDistance(layout, first, last, centre)) {
        requests.append({page, pixelSizeOf(page), PdfRenderService::Priority::visible});
    }
    const auto [aheadFirst, aheadLast] =
        layout.pagesBetween(viewTop - viewHeight, viewTop + 2 * viewHeight);
    for (int page : byDistance(layout, aheadFirst, aheadLast, centre)) {
        if (page < first || page > last) {
            requests.append({page, pixelSizeOf(page), PdfRenderService::Priority::prefetch});
        }
    }
    return requests;
}

void PdfRenderScheduler::setService(std::shared_ptr<PdfRenderService> service) {
    m_service = std::move(service);
    m_outstanding.clear();
}

void PdfRenderScheduler::submit(const QList<Request>& requests) {
    if (!m_service) {
        return;
    }
    std::map<Key, PdfRenderService::Priority> wanted;
    for (const Request& request : requests) {
        wanted.emplace(keyOf(request.pageIndex, request.pixelSize), request.priority);
    }
    for (const auto& [key, priority] : m_outstanding) {
        if (!wanted.contains(key)) {
            cancelAll();
            break;
        }
    }
    // The service renders the newest visible request first and prefetches in the order asked,
    // so visible pages go out least central first.
    QList<Request> ordered;
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
        if (it->priority == PdfRenderService::Priority::visible) {
            ordered.append(*it);
        }
    }
    for (const Request& request : requests) {
        if (request.priority != PdfRenderService::Priority::visible) {
            ordered.append(request);
        }
    }
    for (const Request& request : std::as_const(ordered)) {
        if (request.pixelSize.isEmpty()) {
            continue;
        }
        const Key key = keyOf(request.pageIndex, request.pixelSize);
        const auto sent = m_outstanding.find(key);
        // Asked again only when a prefetched page has become visible, to raise its priority.
        if (sent != m_outstanding.end() && sent->second <= request.priority) {
            continue;
        }
        if (sent == m_outstanding.end() &&
            m_service->cached(request.pageIndex, request.pixelSize)) {
            continue;
        }
        m_service->request(request.pageIndex, request.pixelSize, request.priority);
        m_outstanding[key] = request.priority;
    }
}

void PdfRenderScheduler::cancelAll() {
    if (m_service) {
        m_service->cancelPending();
    }
    m_outstanding.clear();
}

void PdfRenderScheduler::rendered(int pageIndex, QSize pixelSize) {
    m_outstanding.erase(keyOf(pageIndex, pixelSize));
}
