#include <QList>
#include <QSizeF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "features/reader/pdf/viewer/pdf_page_layout.h"
#include "features/reader/pdf/viewer/pdf_render_scheduler.h"
#include "features/reader/pdf/viewer/pdf_view_geometry.h"
#include "features/reader/pdf/viewer/pdf_zoom_steps.h"

namespace {

constexpr double kMargin = 8.0;

PdfPageLayout layoutOf(const QList<QSizeF>& sizes, double width, double zoom = 1.0) {
    PdfPageLayout layout;
    layout.setPageSizes(sizes);
    layout.setGeometry(width, zoom);
    return layout;
}

QList<QSizeF> uniformPages(int count, QSizeF size = {612, 792}) {
    return QList<QSizeF>(count, size);
}

TEST(PdfPageLayoutTest, MixedPageSizesStackWithMarginsAndAreCentred) {
    // Letter portrait, a small page and an A4 landscape page (the widest).
    const QList<QSizeF> sizes{{612, 792}, {300, 400}, {842, 595}};
    const PdfPageLayout layout = layoutOf(sizes, 650);
    const double scale = (650 - 2 * kMargin) / 842.0;
    ASSERT_DOUBLE_EQ(layout.scale(), scale);

    double top = kMargin;
    for (int i = 0; i < sizes.size(); ++i) {
        const QRectF page = layout.pageRect(i);
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(page.top(), top);
        EXPECT_DOUBLE_EQ(page.width(), sizes[i].width() * scale);
        EXPECT_DOUBLE_EQ(page.height(), sizes[i].height() * scale);
        EXPECT_DOUBLE_EQ(page.center().x(), 325.0);
        top = page.bottom() + kMargin;
    }
    // The widest page touches the side margins; the content ends one margin below the last page.
    EXPECT_DOUBLE_EQ(layout.pageRect(2).left(), kMargin);
    EXPECT_DOUBLE_EQ(layout.pageRect(2).right(), 650 - kMargin);
    EXPECT_DOUBLE_EQ(layout.contentSize().height(), top);
    EXPECT_DOUBLE_EQ(layout.contentSize().width(), 650);
}

TEST(PdfPageLayoutTest, ZoomScalesPagesButNotMargins) {
    const PdfPageLayout fit = layoutOf(uniformPages(3), 616);
    const PdfPageLayout zoomed = layoutOf(uniformPages(3), 616, 2.0);
    EXPECT_DOUBLE_EQ(fit.pageRect(0).width(), 600);
    EXPECT_DOUBLE_EQ(zoomed.pageRect(0).width(), 1200);
    // Wider than the view: the content grows to the page plus both margins.
    EXPECT_DOUBLE_EQ(zoomed.contentSize().width(), 1216);
    EXPECT_DOUBLE_EQ(zoomed.pageRect(0).left(), kMargin);
    EXPECT_DOUBLE_EQ(zoomed.pageRect(1).top(), 2 * kMargin + zoomed.pageRect(0).height());
    // Narrower than the view: centred.
    const PdfPageLayout half = layoutOf(uniformPages(3), 616, 0.5);
    EXPECT_DOUBLE_EQ(half.contentSize().width(), 616);
    EXPECT_DOUBLE_EQ(half.pageRect(0).left(), (616 - 300) / 2.0);
}

TEST(PdfPageLayoutTest, PageAtAndPagesBetweenHandleGapsAndEnds) {
    // 100 x 100 points fitted into 116 wide: pages of 100 px at y = 8, 116, 224.
    const PdfPageLayout layout = layoutOf(uniformPages(3, {100, 100}), 116);
    struct Case {
        double y;
        int page;
    };
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{8, 0}, Case{107.9, 0}, Case{110, 0},
                          Case{116, 1}, Case{224, 2}, Case{5000, 2}}) {
        EXPECT_EQ(layout.pageAt(c.y), c.page) << c.y;
    }
    EXPECT_EQ(layout.pagesBetween(0, 50), std::make_pair(0, 0));
    EXPECT_EQ(layout.pagesBetween(108, 116), std::make_pair(1, 0)) << "only the gap";
    EXPECT_EQ(layout.pagesBetween(100, 120), std::make_pair(0, 1));
    EXPECT_EQ(layout.pagesBetween(0, 1000), std::make_pair(0, 2));
}

TEST(PdfPageLayoutTest, ThousandPagesAnswerLikeALinearScan) {
    QList<QSizeF> sizes;
    for (int i = 0; i < 1000; ++i) {
        sizes.append(i % 7 == 0 ? QSizeF(842, 595) : QSizeF(595, 842 + i % 5));
    }
    const PdfPageLayout layout = layoutOf(sizes, 665, 1.5);
    for (double y = 0; y < layout.contentSize().height(); y += 997.3) {
        int expected = 0;
        for (int i = 0; i < 1000; ++i) {
            if (layout.pageRect(i).top() <= y) {
                expected = i;
            }
        }
        ASSERT_EQ(layout.pageAt(y), expected) << y;
    }
    EXPECT_NEAR(layout.pageRect(999).bottom() + kMargin, layout.contentSize().height(), 1e-6);
}

TEST(PdfPageLayoutTest, PagePointsRoundTripThroughContentCoordinates) {
    const PdfPageLayout layout = layoutOf({{612, 792}, {300, 400}}, 400, 1.25);
    const QPointF point(123.5, 77.25);
    EXPECT_NEAR((layout.toPage(1, layout.fromPage(1, point)) - point).manhattanLength(), 0, 1e-9);
    EXPECT_EQ(layout.fromPage(1, {0, 0}), layout.pageRect(1).topLeft());
}

TEST(PdfPageLayoutTest, NoPagesMeansNoContent) {
    const PdfPageLayout layout = layoutOf({}, 500);
    EXPECT_EQ(layout.pageAt(10), -1);
    EXPECT_GT(layout.pagesBetween(0, 100).first, layout.pagesBetween(0, 100).second);
    EXPECT_DOUBLE_EQ(layout.contentSize().height(), 0);
}

// Sizes not read yet are marked invalid; each is laid out as the read page before it.
TEST(PdfPageLayoutTest, UnreadPagesAreLaidOutAsTheReadPageBeforeThem) {
    const QSizeF letter(612, 792);
    const QSizeF legal(612, 1008);
    const QSizeF wide(842, 595);
    struct Case {
        const char* name;
        QList<QSizeF> given;
        QList<QSizeF> laidOut;
    };
    const Case cases[] = {
        {"first page only", {letter, {}, {}}, {letter, letter, letter}},
        {"a read page stands for those after it",
         {letter, {}, legal, {}, {}, wide, {}},
         {letter, letter, legal, legal, legal, wide, wide}},
        {"pages before the first read one take its size",
         {{}, {}, legal, {}},
         {legal, legal, legal, legal}},
        {"nothing read: Letter", {{}, {}}, {letter, letter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfPageLayout estimated;
        estimated.setPageSizes(c.given);
        const PdfPageLayout expected = layoutOf(c.laidOut, 665);
        estimated.setGeometry(665, 1.0);
        EXPECT_EQ(estimated.estimatedPageCount(),
                  std::count_if(c.given.begin(), c.given.end(),
                                [](QSizeF size) { return !size.isValid(); }));
        for (int i = 0; i < c.given.size(); ++i) {
            EXPECT_EQ(estimated.isEstimated(i), !c.given[i].isValid()) << i;
            EXPECT_EQ(estimated.pageRect(i), expected.pageRect(i)) << i;
        }
        EXPECT_EQ(estimated.contentSize(), expected.contentSize());
    }
}

TEST(PdfPageLayoutTest, BatchesOfReadSizesEndInTheLayoutOfTheRealSizes) {
    QList<QSizeF> real;
    for (int i = 0; i < 60; ++i) {
        // Mostly Letter, runs of Legal, one landscape page wider than the rest.
        real.append(i == 41        ? QSizeF(842, 595)
                    : (i / 10) % 2 ? QSizeF(612, 1008)
                                   : QSizeF(612, 792));
    }
    const PdfPageLayout expected = layoutOf(real, 665, 1.25);
    struct Case {
        const char* name;
        int batch;
        bool reversed;
    };
    for (const Case& c : {Case{"in order, 7 at a time", 7, false}, Case{"one batch", 59, false},
                          Case{"from the end, 13 at a time", 13, true}}) {
        SCOPED_TRACE(c.name);
        QList<QSizeF> start(real.size());
        start[0] = real[0];
        PdfPageLayout layout = layoutOf(start, 665, 1.25);
        QList<int> firsts;
        for (int first = 1; first < real.size(); first += c.batch) {
            firsts.append(first);
        }
        if (c.reversed) {
            std::reverse(firsts.begin(), firsts.end());
        }
        for (int first : firsts) {
            const QList<QSizeF> batch = real.mid(first, c.batch);
            const QSizeF before = layout.contentSize();
            const bool changed = layout.updatePageSizes(first, batch);
            // Whether it says so when a size moved: the content height is the sum of them.
            if (layout.contentSize() != before) {
                EXPECT_TRUE(changed) << first;
            }
        }
        EXPECT_EQ(layout.estimatedPageCount(), 0);
        ASSERT_EQ(layout.pageCount(), expected.pageCount());
        EXPECT_DOUBLE_EQ(layout.scale(), expected.scale());
        for (int i = 0; i < real.size(); ++i) {
            EXPECT_EQ(layout.pageRect(i), expected.pageRect(i)) << i;
        }
        EXPECT_EQ(layout.contentSize(), expected.contentSize());
    }
}

TEST(PdfPageLayoutTest, RightEstimatesChangeNothing) {
    QList<QSizeF> start(30);
    start[0] = QSizeF(595, 842);
    PdfPageLayout layout = layoutOf(start, 665);
    const QSizeF content = layout.contentSize();
    const QRectF last = layout.pageRect(29);
    EXPECT_FALSE(layout.updatePageSizes(1, QList<QSizeF>(15, QSizeF(595, 842))));
    EXPECT_EQ(layout.estimatedPageCount(), 14);
    // A page that gives no size stays an estimate.
    QList<QSizeF> rest(14, QSizeF(595, 842));
    rest[5] = QSizeF();
    EXPECT_FALSE(layout.updatePageSizes(16, rest));
    EXPECT_EQ(layout.estimatedPageCount(), 1);
    EXPECT_TRUE(layout.isEstimated(21));
    EXPECT_EQ(layout.contentSize(), content);
    EXPECT_EQ(layout.pageRect(29), last);
    // A wrong one is reported, and the estimate after it follows.
    EXPECT_TRUE(layout.updatePageSizes(20, {QSizeF(595, 900)}));
    EXPECT_EQ(layout.pagePointSize(21), QSizeF(595, 900));
}

TEST(PdfViewGeometryTest, PagesStartOnDevicePixelsAndMapBothWays) {
    const PdfPageLayout layout = layoutOf({{612, 792}, {300, 400}}, 651.3, 1.37);
    for (double dpr : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(dpr);
        const PdfViewGeometry view(layout, {3, 517}, dpr);
        for (int page : {0, 1}) {
            const QRectF drawn = view.drawnPageRect(page);
            const QPointF device = drawn.topLeft() * dpr;
            EXPECT_DOUBLE_EQ(device.x(), std::round(device.x()));
            EXPECT_DOUBLE_EQ(device.y(), std::round(device.y()));
            EXPECT_EQ((drawn.size() * dpr).toSize(), view.pagePixelSize(page));
            EXPECT_NEAR(drawn.top(), layout.pageRect(page).top() - 517, 0.5 / dpr);
            // The whole page in points is the drawn rectangle; a point maps back to itself.
            const QSizeF points = layout.pagePointSize(page);
            EXPECT_EQ(view.mapFromPage(page, QRectF(QPointF(), points)), drawn);
            const QPointF point(points.width() * 0.3, points.height() * 0.6);
            const auto hit =
                view.mapToPage(view.mapFromPage(page, QRectF(point, QSizeF())).topLeft());
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->first, page);
            EXPECT_NEAR((hit->second - point).manhattanLength(), 0, 1e-9);
        }
        // Between the pages: on no page; the nearest is the one above.
        const QPointF gap(300, view.drawnPageRect(0).bottom() + 4);
        EXPECT_EQ(view.mapToPage(gap), std::nullopt);
        EXPECT_EQ(view.mapToNearestPage(gap).first, 0);
        EXPECT_GT(view.mapToNearestPage(gap).second.y(), 792);
    }
}

TEST(PdfViewGeometryTest, RenderSizeIsHeldWithinTheBudgetKeepingTheAspect) {
    const PdfPageLayout layout = layoutOf({{612, 792}}, 1240, 4.0);
    const PdfViewGeometry view(layout, {}, 2.0);
    const QSize exact = view.pagePixelSize(0);
    EXPECT_EQ(view.renderPixelSize(0, 1e12), exact);
    const QSize held = view.renderPixelSize(0, 4e6);
    EXPECT_LE(double(held.width()) * held.height(), 4e6);
    EXPECT_GT(double(held.width()) * held.height(), 3.9e6);
    EXPECT_NEAR(double(held.width()) / held.height(), double(exact.width()) / exact.height(), 1e-2);
}

TEST(PdfZoomStepsTest, StepsUpAndDownBetweenHalfAndFour) {
    struct Case {
        double from;
        double next;
        double previous;
    };
    const Case cases[] = {
        {1.0, 1.25, 0.75},
        {1.25, 1.5, 1.0},
        {1.5, 2.0, 1.25},
        {2.0, 3.0, 1.5},
        {3.0, 4.0, 2.0},
        {4.0, 4.0, 3.0},
        {0.5, 0.75, 0.5},
        {1.1, 1.25, 1.0},
        // A pinch that stopped a hair under a step counts as on it.
        {1.9999, 3.0, 1.5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(PdfZoomSteps::next(c.from), c.next) << c.from;
        EXPECT_DOUBLE_EQ(PdfZoomSteps::previous(c.from), c.previous) << c.from;
    }
    EXPECT_DOUBLE_EQ(PdfZoomSteps::clamp(0.1), 0.5);
    EXPECT_DOUBLE_EQ(PdfZoomSteps::clamp(9.0), 4.0);
}

TEST(PdfRenderSchedulerTest, PlansVisiblePagesCentreFirstThenOneViewEachWay) {
    // Pages 100 px tall every 108 px; a view of 250 px starting at page 5's top.
    const PdfPageLayout layout = layoutOf(uniformPages(20, {100, 100}), 116);
    const double top = layout.pageRect(5).top();
    const auto plan =
        PdfRenderScheduler::plan(layout, top, 250, [](int page) { return QSize(100 + page, 100); });
    QList<int> visible;
    QList<int> prefetch;
    for (const auto& request : plan) {
        EXPECT_EQ(request.pixelSize, QSize(100 + request.pageIndex, 100));
        (request.priority == PdfRenderService::Priority::visible ? visible : prefetch)
            .append(request.pageIndex);
    }
    // View [top, top + 250) shows pages 5, 6 and the top of 7; its centre lies in page 6.
    EXPECT_EQ(visible, (QList<int>{6, 5, 7}));
    // One view above (from top - 250) and below (to top + 500): pages 2..4 and 8..9.
    std::sort(prefetch.begin(), prefetch.end());
    EXPECT_EQ(prefetch, (QList<int>{2, 3, 4, 8, 9}));
}

}  // namespace
