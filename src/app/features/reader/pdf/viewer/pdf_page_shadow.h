#pragma once

#include <QImage>
#include <QMarginsF>
#include <QRectF>

class QPainter;

// The shadow under a page (PdfViewerConfig: offset, blur, spread, colour). A blurred rectangle
// is drawn once per device pixel ratio into a small nine-slice image; each page stretches its
// edges, so painting a shadow costs eight small image draws whatever the page size.
class PdfPageShadow {
public:
    void paint(QPainter& painter, const QRectF& pageRect);
    // How far the shadow reaches beyond the page's rectangle on each side.
    static QMarginsF extent();

private:
    void build(double devicePixelRatio);

    QImage m_tile;
    double m_devicePixelRatio = 0.0;
    int m_padPixels = 0;   // blur reach, device pixels
    int m_corePixels = 0;  // stretchable middle, device pixels
};
