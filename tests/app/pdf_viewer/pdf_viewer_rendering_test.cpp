#include <QDir>
#include <QImage>

#include "pdf_viewer_fixture.h"

namespace pdf_viewer_tests {
namespace {

constexpr QRgb kGrey = 0xFF9E9E9E;

// Grabs are in device pixels; the tests speak in logical ones.
QRgb pixelAt(const QImage& image, QPointF logical) {
    return image.pixel((logical * image.devicePixelRatio()).toPoint());
}

int darkPixels(const QImage& image, const QRectF& logical) {
    const double dpr = image.devicePixelRatio();
    const QRect rect = QRectF(logical.topLeft() * dpr, logical.size() * dpr).toRect();
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                ++count;
            }
        }
    }
    return count;
}

bool nearColour(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Saves a picture of the view when VELMORA_SCREENSHOT_DIR names a folder.
void saveScreenshot(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(QDir(folder).filePath(name));
    }
}

QList<QSizeF> tenMixedPages() {
    QList<QSizeF> sizes(10, kLetter);
    sizes[3] = QSizeF(842, 595);  // landscape A4
    sizes[6] = QSizeF(420, 595);  // A5
    return sizes;
}

TEST_F(PdfViewerTest, VisiblePagesAreRenderedAtTheirDevicePixelSize) {
    open(tenMixedPages());
    ASSERT_TRUE(waitUntil([&] { return visiblePagesRendered(); }));
    // Page 4 is the widest: at zoom 2 it is twice the view's width less the margins.
    viewer.goToPage(4);
    viewer.setZoom(2.0);
    ASSERT_TRUE(waitUntil([&] { return visiblePagesRendered(); }))
        << "pages render again at the new zoom";
    const QSize zoomed(
        qRound(2 * (viewport()->width() - 16) * viewer.devicePixelRatioF()),
        qRound(2 * (viewport()->width() - 16) * 595.0 / 842.0 * viewer.devicePixelRatioF()));
    EXPECT_TRUE(service->cached(3, zoomed));
}

TEST_F(PdfViewerTest, PagesArePaintedOnGreyWithAShadow) {
    open(QList<QSizeF>(10, kLetter));
    ASSERT_TRUE(waitUntil([&] { return visiblePagesRendered(); }));
    const QImage shot = viewport()->grab().toImage();
    saveScreenshot(viewer.grab().toImage(), QStringLiteral("pdf-viewer-fit-width.png"));
    const QRectF page = viewer.drawnPageRect(0);
    EXPECT_NEAR(page.left(), 8, 0.5);
    EXPECT_NEAR(page.right(), viewport()->width() - 8, 0.5);

    // The text of page 1 was drawn (the heading and paragraphs are dark).
    EXPECT_GT(darkPixels(shot, page.adjusted(0, 0, 0, -page.height() / 2)), 500);
    // White paper between the lines; grey in the margin, where the shadow has faded.
    EXPECT_EQ(pixelAt(shot, page.topLeft() + QPointF(10, 10)), qRgb(255, 255, 255));
    EXPECT_TRUE(nearColour(pixelAt(shot, {0.5, page.center().y()}), kGrey, 3));
    // The shadow darkens the background right of and below the page (it is offset that way)
    // more than left of it.
    const QRgb right = pixelAt(shot, {page.right() + 2.5, page.center().y()});
    const QRgb left = pixelAt(shot, {page.left() - 2.5, page.center().y()});
    const QRgb below = pixelAt(shot, {page.center().x(), page.bottom() + 4.5});
    EXPECT_LT(qGray(right), qGray(kGrey) - 20);
    EXPECT_LT(qGray(below), qGray(kGrey) - 10);
    EXPECT_LT(qGray(right), qGray(left));

    // Zoom 2 on the bottom left corner of page 3: its edge, the gap and page 4.
    viewer.setZoom(2.0);
    viewer.goToRect(2, QRectF(0, 740, 200, 100));
    ASSERT_TRUE(waitUntil([&] { return visiblePagesRendered(); }));
    saveScreenshot(viewer.grab().toImage(), QStringLiteral("pdf-viewer-zoom-2.png"));

    // Pages of three sizes: Letter, A4 landscape (the widest, it sets the fit) and Letter.
    open(tenMixedPages(), 3);
    viewer.scrollBy({0, 300});
    ASSERT_TRUE(waitUntil([&] { return visiblePagesRendered(); }));
    saveScreenshot(viewer.grab().toImage(), QStringLiteral("pdf-viewer-mixed-sizes.png"));
}

TEST_F(PdfViewerTest, PagePainterDrawsOverEachVisiblePageWithItsRect) {
    open(tenMixedPages());
    viewer.goToPage(3);
    viewer.scrollBy({0, 300});
    struct Call {
        int page;
        QRectF rect;
        double scale;
    };
    QList<Call> calls;
    viewer.setPagePainter([&](QPainter& painter, int page, const QRectF& rect, double scale) {
        calls.append({page, rect, scale});
        painter.fillRect(QRectF(rect.topLeft(), QSizeF(40, 40)), Qt::red);
    });
    const QImage shot = viewport()->grab().toImage();
    QList<int> painted;
    for (const Call& call : calls) {
        painted.append(call.page);
        EXPECT_EQ(call.rect, viewer.drawnPageRect(call.page));
        EXPECT_EQ(call.rect,
                  viewer.mapFromPage(call.page, QRectF(QPointF(), document->pageSize(call.page))));
        EXPECT_DOUBLE_EQ(call.scale, viewer.layout().scale());
    }
    EXPECT_EQ(painted, visiblePages());
    // Drawn after the page image: the mark shows on top of it.
    const QRectF last = viewer.drawnPageRect(visiblePages().last());
    EXPECT_EQ(pixelAt(shot, last.topLeft() + QPointF(5, 5)), qRgb(255, 0, 0));
}

TEST_F(PdfViewerTest, APageShowsAScaledImageWhileItsNewSizeRenders) {
    open(QList<QSizeF>(3, kLetter));
    ASSERT_TRUE(waitUntil([&] { return visiblePagesRendered(); }));
    // Nothing is rendered between setZoom and the grab: the event loop does not run.
    viewer.setZoom(1.5);
    ASSERT_FALSE(service->cached(0, pixelSizeOf(0)));
    const QImage shot = viewport()->grab().toImage();
    const QRectF page = viewer.drawnPageRect(0).intersected(QRectF(viewport()->rect()));
    EXPECT_GT(darkPixels(shot, page), 500) << "the old image, scaled, not a blank page";
}

}  // namespace
}  // namespace pdf_viewer_tests
