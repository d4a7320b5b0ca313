#include "features/reader/pdf/viewer/pdf_page_canvas.h"

#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/viewer/pdf_page_layout.h"
#include "features/reader/pdf/viewer/pdf_view_geometry.h"
#include "features/reader/pdf/viewer/pdf_viewer_config.h"

#include <QPainter>

void PdfPageCanvas::paint(QPainter& painter, const QRect& dirty, const Frame& frame) {
    painter.fillRect(dirty, QColor::fromRgba(PdfViewerConfig::kBackground));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Pages whose shadow reaches into the dirty rectangle.
    const QMarginsF reach = PdfPageShadow::extent();
    const double top = frame.scrollTop + dirty.top() - reach.bottom();
    const double bottom = frame.scrollTop + dirty.bottom() + 1 + reach.top();
    const auto [first, last] = frame.layout.pagesBetween(top, bottom);
    for (int i = first; i <= last; ++i) {
        m_shadow.paint(painter, frame.geometry.drawnPageRect(i));
    }
    for (int i = first; i <= last; ++i) {
        if (frame.geometry.drawnPageRect(i).intersects(dirty)) {
            paintPage(painter, i, frame);
        }
    }
}

void PdfPageCanvas::paintPage(QPainter& painter, int pageIndex, const Frame& frame) {
    const QRectF target = frame.geometry.drawnPageRect(pageIndex);
    const PdfRenderService* service = frame.renderService;
    std::optional<QImage> image;
    if (service) {
        image = service->cached(pageIndex, frame.renderSizeOf(pageIndex));
    }
    if (image && !image->isNull()) {
        painter.drawImage(target, *image, QRectF(image->rect()));
    } else {
        painter.fillRect(target, Qt::white);
        const QImage placeholder = service ? service->anyCached(pageIndex) : QImage();
        if (!placeholder.isNull()) {
            painter.drawImage(target, placeholder, QRectF(placeholder.rect()));
        }
    }
    if (frame.pagePainter) {
        painter.save();
        frame.pagePainter(painter, pageIndex, target, frame.layout.scale());
        painter.restore();
    }
}
