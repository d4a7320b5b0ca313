#include <QSignalSpy>

#include "pdf_viewer_fixture.h"

namespace pdf_viewer_tests {
namespace {

constexpr double kMargin = 8.0;

TEST_F(PdfViewerTest, PagesOfDifferentSizesFormACentredColumnWithMargins) {
    const QList<QSizeF> sizes{kLetter, {300, 400}, {842, 595}};
    open(sizes);
    const double width = viewport()->width();
    const double scale = viewer.layout().scale();
    EXPECT_NEAR(scale, (width - 2 * kMargin) / 842.0, 1e-9);
    double top = kMargin;
    for (int i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(i);
        const QRectF page = viewer.drawnPageRect(i);
        EXPECT_NEAR(page.top(), top, 1.0);
        EXPECT_NEAR(page.width(), sizes[i].width() * scale, 1.0);
        EXPECT_NEAR(page.height(), sizes[i].height() * scale, 1.0);
        EXPECT_NEAR(page.center().x(), width / 2, 1.0);
        top = page.bottom() + kMargin;
    }
    EXPECT_NEAR(viewer.drawnPageRect(2).left(), kMargin, 1.0);
}

TEST_F(PdfViewerTest, GoToPageSevenPutsItsTopAtTheTopAndMakesItCurrent) {
    open(QList<QSizeF>(20, kLetter));
    EXPECT_EQ(viewer.pageCount(), 20);
    EXPECT_EQ(viewer.currentPageNumber(), 1);
    viewer.goToPage(7);
    EXPECT_EQ(viewer.currentPageNumber(), 7);
    EXPECT_NEAR(viewer.drawnPageRect(6).top(), 0.0, 0.5);
    viewer.goToPage(3);
    EXPECT_EQ(viewer.currentPageNumber(), 3);
    EXPECT_NEAR(viewer.drawnPageRect(2).top(), 0.0, 0.5);
    // Page 1 keeps its top margin.
    viewer.goToPage(1);
    EXPECT_EQ(viewer.currentPageNumber(), 1);
    EXPECT_NEAR(viewer.drawnPageRect(0).top(), 8.0, 0.5);
}

TEST_F(PdfViewerTest, CurrentPageIsThePageShowingTheMostOfTheView) {
    open(QList<QSizeF>(20, kLetter));
    viewer.goToPage(4);
    const double pageHeight = viewer.drawnPageRect(3).height();
    const int view = viewport()->height();
    // Page 4's bottom part and page 5's top part: page 5 wins once it shows more.
    const double split = (pageHeight - view / 2.0) + 20;
    viewer.scrollBy({0, split});
    EXPECT_EQ(viewer.currentPageNumber(), 5);
    viewer.scrollBy({0, -40});
    EXPECT_EQ(viewer.currentPageNumber(), 4);
}

TEST_F(PdfViewerTest, InitialPageNumberIsClampedToTheDocument) {
    struct Case {
        int initial;
        int expected;
    };
    for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{5, 5}, Case{20, 20}, Case{99, 20}}) {
        SCOPED_TRACE(c.initial);
        open(QList<QSizeF>(20, kLetter), c.initial);
        EXPECT_EQ(viewer.currentPageNumber(), c.expected);
        if (c.expected > 1 && c.expected < 20) {
            EXPECT_NEAR(viewer.drawnPageRect(c.expected - 1).top(), 0.0, 0.5);
        }
    }
}

TEST_F(PdfViewerTest, ReadyComesAfterTheFirstLayoutOfAHiddenViewer) {
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hidden.pdf"));
    ASSERT_TRUE(writePdf(path, QList<QSizeF>(20, kLetter)));
    auto opened = PdfDocument::open(path);
    ASSERT_EQ(opened.status, PdfDocument::OpenStatus::ok);
    QSignalSpy ready(&viewer, &PdfViewer::ready);
    viewer.setDocument(opened.document, std::make_shared<PdfRenderService>(opened.document), 12);
    EXPECT_FALSE(viewer.isReady());
    EXPECT_EQ(viewer.currentPageNumber(), std::nullopt);
    // A jump asked for before the layout is kept until it can be made.
    viewer.goToPage(9);
    viewer.resize(665, 780);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_TRUE(viewer.isReady());
    EXPECT_EQ(viewer.currentPageNumber(), 9);
}

TEST_F(PdfViewerTest, ClearForgetsTheDocument) {
    open(QList<QSizeF>(3, kLetter));
    viewer.clear();
    EXPECT_FALSE(viewer.isReady());
    EXPECT_EQ(viewer.pageCount(), 0);
    EXPECT_EQ(viewer.currentPageNumber(), std::nullopt);
    EXPECT_EQ(viewer.mapToPage({300, 300}), std::nullopt);
    viewer.goToPage(2);  // nothing to go to
    EXPECT_EQ(viewer.scrollPosition(), QPointF(0, 0));
    service.reset();
    EXPECT_EQ(document.use_count(), 1) << "the viewer let go of the document and the service";
}

TEST_F(PdfViewerTest, GoToRectCentresARectThatIsOutOfViewAndLeavesAVisibleOne) {
    open(QList<QSizeF>(20, kLetter));
    const QRectF match(100, 300, 60, 14);
    viewer.goToRect(10, match);
    const QRectF shown = viewer.mapFromPage(10, match);
    const QPointF centre = QRectF(viewport()->rect()).center();
    EXPECT_NEAR(shown.center().y(), centre.y(), 1.0);
    EXPECT_TRUE(QRectF(viewport()->rect()).contains(shown));

    // Already in view: nothing moves.
    const QPointF before = scroll();
    viewer.goToRect(10, match.translated(0, 100));
    EXPECT_EQ(scroll(), before);
}

TEST_F(PdfViewerTest, GoToRectCentresARectLargerThanTheView) {
    open(QList<QSizeF>(20, kLetter));
    viewer.setZoom(2.0);
    const QRectF wholePage(QPointF(0, 0), kLetter);
    viewer.goToRect(4, wholePage);
    const QRectF shown = viewer.mapFromPage(4, wholePage);
    const QPointF centre = QRectF(viewport()->rect()).center();
    EXPECT_NEAR(shown.center().x(), centre.x(), 1.0);
    EXPECT_NEAR(shown.center().y(), centre.y(), 1.0);
}

TEST_F(PdfViewerTest, ZoomStepsScaleThePages) {
    open(QList<QSizeF>(20, kLetter));
    const double fitWidth = viewer.drawnPageRect(0).width();
    const QList<double> up{1.25, 1.5, 2.0, 3.0, 4.0, 4.0};
    for (double expected : up) {
        viewer.zoomIn();
        EXPECT_DOUBLE_EQ(viewer.zoom(), expected);
    }
    EXPECT_NEAR(viewer.drawnPageRect(0).width(), fitWidth * 4, 1.0);
    const QList<double> down{3.0, 2.0, 1.5, 1.25, 1.0, 0.75, 0.5, 0.5};
    for (double expected : down) {
        viewer.zoomOut();
        EXPECT_DOUBLE_EQ(viewer.zoom(), expected);
    }
    EXPECT_NEAR(viewer.drawnPageRect(0).width(), fitWidth / 2, 1.0);
    EXPECT_NEAR(viewer.drawnPageRect(0).center().x(), viewport()->width() / 2.0, 1.0);
    viewer.setZoom(10.0);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 4.0);
}

TEST_F(PdfViewerTest, ZoomKeepsThePageAtTheCentreOfTheView) {
    open(QList<QSizeF>(20, kLetter));
    viewer.goToPage(6);
    const QPoint centre = viewport()->rect().center();
    const auto before = viewer.mapToPage(centre);
    ASSERT_TRUE(before);
    viewer.setZoom(2.0);
    const auto after = viewer.mapToPage(centre);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->first, before->first);
    EXPECT_NEAR(after->second.x(), before->second.x(), 1.0);
    EXPECT_NEAR(after->second.y(), before->second.y(), 1.0);
}

TEST_F(PdfViewerTest, ChangedIsEmittedOncePerScrollAndZoom) {
    open(QList<QSizeF>(20, kLetter));
    QSignalSpy changed(&viewer, &PdfViewer::changed);
    viewer.scrollBy({0, 120});
    EXPECT_EQ(changed.count(), 1);
    viewer.goToPage(9);
    EXPECT_EQ(changed.count(), 2);
    // No movement, no signal.
    viewer.goToPage(9);
    EXPECT_EQ(changed.count(), 2);
    viewer.zoomIn();
    EXPECT_EQ(changed.count(), 3);
    // The scroll bars settling after the zoom move nothing.
    QTest::qWait(50);
    EXPECT_EQ(changed.count(), 3);
    viewer.setZoom(viewer.zoom());
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(PdfViewerTest, MapsBetweenPagePointsAndTheViewport) {
    open({kLetter, {300, 400}});
    const QRectF box(50, 60, 100, 20);
    const QRectF mapped = viewer.mapFromPage(1, box);
    const double scale = viewer.layout().scale();
    // Mapped onto the drawn image, whose size is rounded to whole pixels.
    EXPECT_NEAR(mapped.left() - viewer.drawnPageRect(1).left(), 50 * scale, 0.5);
    EXPECT_NEAR(mapped.width(), 100 * scale, 0.5);
    const auto hit = viewer.mapToPage(mapped.center().toPoint());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->first, 1);
    EXPECT_NEAR(hit->second.x(), 100, 1.0 / scale + 1e-6);
    EXPECT_NEAR(hit->second.y(), 70, 1.0 / scale + 1e-6);
    // The margin beside a page is on no page.
    EXPECT_EQ(viewer.mapToPage({2, int(mapped.center().y())}), std::nullopt);
}

}  // namespace
}  // namespace pdf_viewer_tests
