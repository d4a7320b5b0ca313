#pragma once

#include "features/reader/pdf/engine/pdf_render_service.h"

#include <QList>
#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <tuple>

class PdfPageLayout;

// Decides which page images the viewer asks the render service for, and keeps the service's
// queue equal to what the view still wants: visible pages (the most central first), then the
// pages one view above and below. UI thread.
class PdfRenderScheduler {
public:
    struct Request {
        int pageIndex = 0;
        QSize pixelSize;
        PdfRenderService::Priority priority = PdfRenderService::Priority::visible;
        friend bool operator==(const Request&, const Request&) = default;
    };
    using PixelSizeOf = std::function<QSize(int pageIndex)>;

    // The requests for a view showing content rows [viewTop, viewTop + viewHeight).
    static QList<Request> plan(const PdfPageLayout& layout, double viewTop, double viewHeight,
                               const PixelSizeOf& pixelSizeOf);

    void setService(std::shared_ptr<PdfRenderService> service);
    // Asks for every planned image that is not cached. When something asked for earlier is no
    // longer wanted (the view moved on), the service's queue is dropped first.
    void submit(const QList<Request>& requests);
    // Drops everything queued, e.g. after a zoom made every queued size stale.
    void cancelAll();
    void rendered(int pageIndex, QSize pixelSize);

private:
    using Key = std::tuple<int, int, int>;  // page, pixel width, pixel height
    static Key keyOf(int pageIndex, QSize pixelSize) {
        return {pageIndex, pixelSize.width(), pixelSize.height()};
    }

    std::shared_ptr<PdfRenderService> m_service;
    // Sent and not rendered yet, with the priority they were sent at.
    std::map<Key, PdfRenderService::Priority> m_outstanding;
};
