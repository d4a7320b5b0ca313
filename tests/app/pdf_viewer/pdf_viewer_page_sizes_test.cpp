#include <QSignalSpy>

#include <chrono>
#include <thread>

#include "features/reader/pdf/viewer/pdf_page_layout.h"
#include "pdf_viewer_fixture.h"

namespace pdf_viewer_tests {
namespace {

constexpr QSizeF kLegal{612, 1008};
constexpr QSizeF kShort{612, 500};
constexpr QSizeF kLandscape{842, 595};

// The layout the viewer would have from every real size at its present width and zoom.
PdfPageLayout realLayout(const PdfDocument& document, const PdfPageLayout& shown) {
    QList<QSizeF> sizes;
    for (int i = 0; i < document.pageCount(); ++i) {
        sizes.append(document.pageSize(i));
    }
    PdfPageLayout layout;
    layout.setPageSizes(sizes);
    layout.setGeometry(shown.viewWidth(), shown.zoom());
    return layout;
}

void expectSameLayout(const PdfPageLayout& actual, const PdfPageLayout& expected) {
    ASSERT_EQ(actual.pageCount(), expected.pageCount());
    EXPECT_EQ(actual.estimatedPageCount(), 0);
    EXPECT_DOUBLE_EQ(actual.scale(), expected.scale());
    EXPECT_EQ(actual.contentSize(), expected.contentSize());
    for (int i = 0; i < actual.pageCount(); ++i) {
        ASSERT_EQ(actual.pageRect(i), expected.pageRect(i)) << "page " << i;
    }
}

struct SizesCase {
    const char* name;
    QList<QSizeF> sizes;
    bool widthChanges;  // a page wider than the first one changes the fit
};

QList<SizesCase> sizesCases() {
    QList<QSizeF> taller{kLetter};
    QList<QSizeF> wider{kLetter};
    for (int i = 1; i < 40; ++i) {
        // Page 13, where the test looks, is as estimated; most pages above it are not.
        taller.append(i == 12 ? kLetter : i % 3 == 0 ? kShort : kLegal);
        wider.append(i == 30 ? kLandscape : (i % 2 ? kLegal : kLetter));
    }
    return {{"pages of other heights above and below", taller, false},
            {"a wider page further down", wider, true}};
}

// The first page renders while the sizes are still estimates; when they arrive, the layout is
// the one of the real sizes and the page at the top of the view stays where it was.
TEST_F(PdfViewerTest, WrongEstimatesSettleToTheRealLayoutWithTheTopPageHeld) {
    for (const SizesCase& c : sizesCases()) {
        SCOPED_TRACE(c.name);
        open(c.sizes, 1, /*holdSizePass=*/true);
        ASSERT_TRUE(waitUntil([&] { return visiblePagesRendered(); }));
        EXPECT_FALSE(viewer.pageSizesKnown());
        EXPECT_GT(viewer.layout().estimatedPageCount(), 0);

        // Page 13 is laid out from estimates: page 1's size for every page above it.
        viewer.goToPage(13);
        viewer.scrollBy({0, 150});
        const PdfPageLayout expected = realLayout(*document, viewer.layout());
        ASSERT_GT(std::abs(expected.pageRect(12).top() - viewer.layout().pageRect(12).top()), 100)
            << "the estimate was not wrong";
        const QPointF topCentre(viewport()->width() / 2.0, 0);
        const auto [topPage, topPoint] = viewer.mapToNearestPage(topCentre);
        ASSERT_EQ(topPage, 12);
        const double topOffset = viewer.drawnPageRect(topPage).top();
        const std::optional<int> current = viewer.currentPageNumber();
        QSignalSpy changed(&viewer, &PdfViewer::changed);

        releaseSizePass();
        ASSERT_TRUE(waitUntil([&] { return viewer.pageSizesKnown(); }));
        expectSameLayout(viewer.layout(), realLayout(*document, viewer.layout()));
        for (int i = 0; i < c.sizes.size(); ++i) {
            EXPECT_NEAR(viewer.layout().pagePointSize(i).width(), c.sizes[i].width(), 0.5) << i;
            EXPECT_NEAR(viewer.layout().pagePointSize(i).height(), c.sizes[i].height(), 0.5) << i;
        }
        EXPECT_GE(changed.count(), 1) << "the scroll position moved with the pages above";

        // The same page point is at the top of the view.
        const auto [afterPage, afterPoint] = viewer.mapToNearestPage(topCentre);
        EXPECT_EQ(afterPage, topPage);
        const double pointTolerance = 1.0 / viewer.layout().scale();
        EXPECT_NEAR(afterPoint.y(), topPoint.y(), pointTolerance);
        // Same scale: the same pixels. (A top page whose own size was wrong could lose the
        // current page to the next one, rightly.)
        if (!c.widthChanges) {
            EXPECT_NEAR(viewer.drawnPageRect(topPage).top(), topOffset, 0.5);
            EXPECT_EQ(viewer.currentPageNumber(), current);
        }

        // Navigation is exact from the real sizes.
        viewer.goToPage(31);
        EXPECT_NEAR(viewer.drawnPageRect(30).top(), 0.0, 0.5);
        EXPECT_EQ(viewer.currentPageNumber(), 31);
        const QRectF box(40, 300, 100, 20);
        viewer.goToRect(35, box);
        EXPECT_NEAR(viewer.mapFromPage(35, box).center().y(), viewport()->height() / 2.0, 1.0);
        // And the visible pages render at their real size.
        EXPECT_TRUE(waitUntil([&] { return visiblePagesRendered(); }));
    }
}

TEST_F(PdfViewerTest, UniformPagesDoNotMoveWhenTheirSizesArrive) {
    open(QList<QSizeF>(40, kLetter), 9, /*holdSizePass=*/true);
    viewer.scrollBy({0, 70});
    const QPointF before = scroll();
    const QSizeF content = viewer.layout().contentSize();
    QSignalSpy changed(&viewer, &PdfViewer::changed);
    releaseSizePass();
    ASSERT_TRUE(waitUntil([&] { return viewer.pageSizesKnown(); }));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(scroll(), before);
    EXPECT_EQ(viewer.layout().contentSize(), content);
    expectSameLayout(viewer.layout(), realLayout(*document, viewer.layout()));
}

TEST_F(PdfViewerTest, SizesOfAnEarlierDocumentAreNotAppliedToTheNextOne) {
    QList<QSizeF> first{kLetter};
    for (int i = 1; i < 40; ++i) {
        first.append(kLegal);
    }
    open(first, 1, /*holdSizePass=*/true);
    // The pass reads every size and hands them over while the UI thread is busy elsewhere.
    releaseSizePass();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QList<QSizeF> second{kLandscape, kShort, kLetter};
    open(second, 1, /*holdSizePass=*/true);
    // What the first pass handed over arrives now; none of it may land in this layout.
    QTest::qWait(50);
    EXPECT_FALSE(viewer.pageSizesKnown());
    EXPECT_EQ(viewer.layout().pagePointSize(1), kLandscape) << "still the estimate";
    releaseSizePass();
    ASSERT_TRUE(waitUntil([&] { return viewer.pageSizesKnown(); }));
    EXPECT_EQ(viewer.pageCount(), 3);
    expectSameLayout(viewer.layout(), realLayout(*document, viewer.layout()));
    EXPECT_NEAR(viewer.layout().pagePointSize(1).height(), kShort.height(), 0.5);
}

TEST_F(PdfViewerTest, ClearStopsThePassOverTheSizes) {
    open(QList<QSizeF>(30, kLegal), 1, /*holdSizePass=*/true);
    EXPECT_FALSE(viewer.pageSizesKnown());
    viewer.clear();
    EXPECT_TRUE(viewer.pageSizesKnown());
    releaseSizePass();
    QTest::qWait(50);
    EXPECT_EQ(viewer.pageCount(), 0);
}

}  // namespace
}  // namespace pdf_viewer_tests
