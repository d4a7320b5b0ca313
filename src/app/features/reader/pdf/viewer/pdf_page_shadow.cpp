#include "features/reader/pdf/viewer/pdf_page_shadow.h"

#include "features/reader/pdf/viewer/pdf_viewer_config.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace {

// Blur radius to Gaussian sigma, the usual convention for box shadows.
double blurSigma() {
    return PdfViewerConfig::kShadowBlurRadius * 0.57735 + 0.5;
}

// The Gaussian's reach in logical pixels; beyond it the shadow is invisible.
double blurReach() {
    return std::ceil(3.0 * blurSigma());
}

double gaussianCdf(double x, double sigma) {
    return 0.5 * (1.0 + std::erf(x / (sigma * std::sqrt(2.0))));
}

}  // namespace

QMarginsF PdfPageShadow::extent() {
    const double reach = blurReach() + PdfViewerConfig::kShadowSpread;
    const QPointF offset = PdfViewerConfig::kShadowOffset;
    return {reach - offset.x(), reach - offset.y(), reach + offset.x(), reach + offset.y()};
}

void PdfPageShadow::build(double devicePixelRatio) {
    m_devicePixelRatio = devicePixelRatio;
    m_padPixels = static_cast<int>(std::ceil(blurReach() * devicePixelRatio));
    m_corePixels = static_cast<int>(std::ceil(2 * devicePixelRatio));
    const int side = 4 * m_padPixels + m_corePixels;
    const double sigma = blurSigma() * devicePixelRatio;
    const double left = m_padPixels;
    const double right = side - m_padPixels;

    // A blurred rectangle is the product of two blurred edges, one per axis.
    std::vector<double> profile(side);
    for (int i = 0; i < side; ++i) {
        const double centre = i + 0.5;
        profile[i] = gaussianCdf(centre - left, sigma) - gaussianCdf(centre - right, sigma);
    }
    const QColor colour = QColor::fromRgba(PdfViewerConfig::kShadowColor);
    m_tile = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_tile.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int alpha = qRound(colour.alpha() * profile[x] * profile[y]);
            line[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), alpha));
        }
    }
}

void PdfPageShadow::paint(QPainter& painter, const QRectF& pageRect) {
    const double dpr = painter.device()->devicePixelRatioF();
    if (dpr != m_devicePixelRatio) {
        build(dpr);
    }
    const double spread = PdfViewerConfig::kShadowSpread;
    const QRectF shadow = pageRect.translated(PdfViewerConfig::kShadowOffset)
                              .adjusted(-spread, -spread, spread, spread);
    const double pad = m_padPixels / dpr;
    if (shadow.width() < 2 * pad || shadow.height() < 2 * pad) {
        return;  // a page this small has no room for a shadow that reads as one
    }
    const int p2 = 2 * m_padPixels;
    const int core = m_corePixels;
    // Source slices (device pixels) and target slices (logical) along one axis.
    const int sourceStart[3] = {0, p2, p2 + core};
    const int sourceLength[3] = {p2, core, p2};
    const auto targetsAlong = [pad](double from, double to, double* start, double* length) {
        start[0] = from - pad;
        length[0] = 2 * pad;
        start[1] = from + pad;
        length[1] = to - from - 2 * pad;
        start[2] = to - pad;
        length[2] = 2 * pad;
    };
    double xStart[3], xLength[3], yStart[3], yLength[3];
    targetsAlong(shadow.left(), shadow.right(), xStart, xLength);
    targetsAlong(shadow.top(), shadow.bottom(), yStart, yLength);

    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) {
                continue;  // under the page
            }
            if (xLength[column] <= 0 || yLength[row] <= 0) {
                continue;
            }
            painter.drawImage(QRectF(xStart[column], yStart[row], xLength[column], yLength[row]),
                              m_tile,
                              QRectF(sourceStart[column], sourceStart[row], sourceLength[column],
                                     sourceLength[row]));
        }
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
