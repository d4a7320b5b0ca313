// The render service: results through the cache, budget, generations, priorities, text pause.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/pdf_engine/pdf_test_support.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/engine/pdf_text_store.h"

using pdf_tests::openFixture;
using pdf_tests::waitUntil;
using Priority = PdfRenderService::Priority;

namespace {

const QSize kSize(153, 198);  // a quarter of the page's points

qint64 imageBytes(QSize size) {
    return qint64(size.width()) * size.height() * 4;
}

TEST(PdfRenderServiceTest, DeliversARequestThroughTheCache) {
    const auto document = openFixture("text.pdf");
    ASSERT_TRUE(document);
    PdfRenderService service(document);
    QSignalSpy rendered(&service, &PdfRenderService::pageRendered);
    EXPECT_FALSE(service.cached(1, kSize));
    EXPECT_TRUE(service.anyCached(1).isNull());

    service.request(1, kSize, Priority::visible);
    ASSERT_TRUE(waitUntil([&] { return rendered.count() == 1; }));
    EXPECT_EQ(rendered.at(0).at(0).toInt(), 1);
    EXPECT_EQ(rendered.at(0).at(1).toSize(), kSize);
    const std::optional<QImage> image = service.cached(1, kSize);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), kSize);
    EXPECT_EQ(service.anyCached(1).size(), kSize);
    EXPECT_FALSE(service.cached(1, QSize(100, 100)));

    // A cached page is not rendered again.
    service.request(1, kSize, Priority::visible);
    QTest::qWait(50);
    EXPECT_EQ(rendered.count(), 1);
    EXPECT_EQ(service.pendingCount(), 0);
}

TEST(PdfRenderServiceTest, AnyCachedGivesTheLargestSize) {
    const auto document = openFixture("text.pdf");
    PdfRenderService service(document);
    QSignalSpy rendered(&service, &PdfRenderService::pageRendered);
    service.request(0, QSize(61, 79), Priority::visible);
    service.request(0, QSize(122, 158), Priority::visible);
    ASSERT_TRUE(waitUntil([&] { return rendered.count() == 2; }));
    EXPECT_EQ(service.anyCached(0).size(), QSize(122, 158));
    EXPECT_TRUE(service.anyCached(2).isNull());
}

TEST(PdfRenderServiceTest, CacheStaysWithinItsByteBudget) {
    const auto document = openFixture("text.pdf");
    // Room for two and a half images.
    const qint64 budget = imageBytes(kSize) * 5 / 2;
    PdfRenderService service(document, budget);
    QSignalSpy rendered(&service, &PdfRenderService::pageRendered);
    for (int page = 0; page < 5; ++page) {
        service.request(page, kSize, Priority::prefetch);
    }
    ASSERT_TRUE(waitUntil([&] { return rendered.count() == 5; }));
    qint64 held = 0;
    int count = 0;
    for (int page = 0; page < 5; ++page) {
        if (const auto image = service.cached(page, kSize)) {
            held += image->sizeInBytes();
            ++count;
        }
    }
    EXPECT_EQ(count, 2);
    EXPECT_LE(held, budget);
    EXPECT_LE(service.cachedBytes(), budget);
    // Prefetches run in the order asked, so the last two stay.
    EXPECT_TRUE(service.cached(3, kSize));
    EXPECT_TRUE(service.cached(4, kSize));
}

TEST(PdfRenderServiceTest, AnImageLargerThanTheBudgetIsStillShownOnce) {
    const auto document = openFixture("text.pdf");
    PdfRenderService service(document, 1024);
    QSignalSpy rendered(&service, &PdfRenderService::pageRendered);
    service.request(0, kSize, Priority::visible);
    ASSERT_TRUE(waitUntil([&] { return rendered.count() == 1; }));
    EXPECT_TRUE(service.cached(0, kSize));
    EXPECT_EQ(service.cachedBytes(), 0);
}

TEST(PdfRenderServiceTest, CancelledGenerationsAreDropped) {
    const auto document = openFixture("text.pdf");
    PdfRenderService service(document);
    QSignalSpy rendered(&service, &PdfRenderService::pageRendered);
    for (int page = 0; page < 5; ++page) {
        service.request(page, QSize(612, 792), Priority::visible);
    }
    // Whatever the worker had started, nothing of the old generation is kept.
    service.cancelPending();
    ASSERT_TRUE(waitUntil([&] { return service.pendingCount() == 0; }));
    QTest::qWait(20);
    EXPECT_EQ(rendered.count(), 0);
    for (int page = 0; page < 5; ++page) {
        EXPECT_FALSE(service.cached(page, QSize(612, 792)));
    }

    // Asked again after the cancel, a page arrives once.
    service.request(2, QSize(612, 792), Priority::visible);
    service.cancelPending();
    service.request(2, QSize(612, 792), Priority::visible);
    ASSERT_TRUE(waitUntil([&] { return rendered.count() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return service.pendingCount() == 0; }));
    QTest::qWait(20);
    EXPECT_EQ(rendered.count(), 1);
    EXPECT_TRUE(service.cached(2, QSize(612, 792)));
}

TEST(PdfRenderServiceTest, VisibleNewestFirstThenPrefetchInOrder) {
    const auto document = openFixture("text.pdf");
    PdfRenderService service(document);
    QSignalSpy rendered(&service, &PdfRenderService::pageRendered);
    service.setPaused(true);
    service.request(0, kSize, Priority::prefetch);
    service.request(1, kSize, Priority::prefetch);
    service.request(2, kSize, Priority::visible);
    service.request(3, kSize, Priority::visible);
    service.request(4, kSize, Priority::prefetch);
    service.request(1, kSize, Priority::visible);   // raised, and now the newest visible
    service.request(0, kSize, Priority::prefetch);  // already queued
    EXPECT_EQ(service.pendingCount(), 5);
    service.setPaused(false);
    ASSERT_TRUE(waitUntil([&] { return rendered.count() == 5; }));
    QList<int> order;
    for (const QList<QVariant>& signal : rendered) {
        order.append(signal.at(0).toInt());
    }
    EXPECT_EQ(order, (QList<int>{1, 3, 2, 0, 4}));
}

// Paused renders hold nothing up: the document's other work (here the background text pass)
// goes on, and the renders follow once resumed.
TEST(PdfRenderServiceTest, PausedRendersLeaveTheDocumentToOtherWork) {
    const auto document = openFixture("text.pdf");
    PdfTextStore texts(document);
    QSignalSpy extracted(&texts, &PdfTextStore::prefetchFinished);
    PdfRenderService service(document);
    QSignalSpy rendered(&service, &PdfRenderService::pageRendered);
    service.setPaused(true);
    service.request(0, kSize, Priority::prefetch);
    service.request(1, kSize, Priority::visible);
    texts.prefetchAll();
    ASSERT_TRUE(waitUntil([&] { return extracted.count() == 1; }));
    EXPECT_EQ(rendered.count(), 0);
    EXPECT_EQ(service.pendingCount(), 2);
    service.setPaused(false);
    ASSERT_TRUE(waitUntil([&] { return rendered.count() == 2; }));
    EXPECT_EQ(rendered.at(0).at(0).toInt(), 1);
}

TEST(PdfRenderServiceTest, IgnoresRequestsOutsideTheDocument) {
    const auto document = openFixture("text.pdf");
    PdfRenderService service(document);
    service.setPaused(true);
    service.request(5, kSize, Priority::visible);
    service.request(-1, kSize, Priority::visible);
    service.request(0, QSize(), Priority::visible);
    EXPECT_EQ(service.pendingCount(), 0);
}

}  // namespace
