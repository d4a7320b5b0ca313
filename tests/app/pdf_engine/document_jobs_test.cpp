// The reader's work on one document goes through the document's job queue: a visible render
// overtakes search and prefetch work, stale work is dropped, results never reach an owner that
// is gone, and search, match bounds and read-aloud's look for text run off the UI thread.
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include "app/pdf_engine/fake_paged_document.h"
#include "app/pdf_engine/pdf_test_support.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/engine/pdf_text_searcher.h"
#include "features/reader/pdf/engine/pdf_text_store.h"

using pdf_tests::FakePagedDocument;
using pdf_tests::waitUntil;
using Priority = PdfRenderService::Priority;

namespace {

const QSize kSize(60, 80);

QStringList pages(int count, const QString& word = QStringLiteral("needle")) {
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        texts.append(QStringLiteral("page %1 with a %2").arg(i).arg(i % 2 ? word : "straw"));
    }
    return texts;
}

// Engine calls made on the UI thread.
QStringList callsOnThisThread(const FakePagedDocument& document) {
    QStringList names;
    for (const FakePagedDocument::Call& call : document.calls()) {
        if (call.thread == QThread::currentThread()) {
            names.append(call.what + QLatin1Char(' ') + QString::number(call.page));
        }
    }
    return names;
}

TEST(DocumentJobsTest, AVisibleRenderOvertakesQueuedSearchAndPrefetchWork) {
    auto document = std::make_shared<FakePagedDocument>(pages(6));
    auto texts = std::make_shared<PdfTextStore>(document);
    PdfTextSearcher searcher(document, texts);
    searcher.setDebounceInterval(0);
    PdfRenderService service(document);
    QSignalSpy rendered(&service, &PdfRenderService::pageRendered);

    document->jobs().holdFrom(DocumentJobPriority::visibleRender);
    texts->prefetchAll();
    searcher.startSearch(QStringLiteral("needle"));
    ASSERT_TRUE(waitUntil([&] { return document->jobs().queuedCount() == 2; }));
    service.request(4, kSize, Priority::prefetch);
    service.request(1, kSize, Priority::visible);  // asked last, rendered first
    document->jobs().holdFrom(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return rendered.count() == 2 && !searcher.isRunning(); }));

    const QStringList calls = document->callNames();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), QStringLiteral("render 1"));
    // The search reads every page before the page out of view renders; the background pass
    // finds them all read.
    const auto lastSearchText = calls.lastIndexOf(QStringLiteral("text 5"));
    EXPECT_EQ(calls.count(QStringLiteral("text 5")), 1);
    EXPECT_LT(lastSearchText, calls.indexOf(QStringLiteral("render 4")));
    EXPECT_EQ(searcher.matches().size(), 3);
    EXPECT_TRUE(callsOnThisThread(*document).isEmpty());
}

TEST(DocumentJobsTest, RequestsCancelledOrOfAGoneServiceAreNotRendered) {
    auto document = std::make_shared<FakePagedDocument>(pages(4));
    document->jobs().holdFrom(DocumentJobPriority::visibleRender);
    {
        PdfRenderService service(document);
        service.request(0, kSize, Priority::visible);
        service.request(1, kSize, Priority::prefetch);
        service.cancelPending();
        service.request(2, kSize, Priority::visible);
        EXPECT_EQ(document->jobs().queuedCount(), 1);
    }
    // The service is gone: its queued render goes with it.
    EXPECT_EQ(document->jobs().queuedCount(), 0);
    document->jobs().holdFrom(std::nullopt);
    QTest::qWait(20);
    EXPECT_TRUE(document->calls().isEmpty());
}

TEST(DocumentJobsTest, ASearchReplacedMidwayReportsOnlyTheNewQuery) {
    auto document = std::make_shared<FakePagedDocument>(pages(6, QStringLiteral("pin")));
    PdfTextSearcher searcher(document, nullptr);
    searcher.setDebounceInterval(0);
    QSignalSpy changed(&searcher, &PdfTextSearcher::changed);
    document->holdPage(3);  // the first search stops inside page 3
    searcher.startSearch(QStringLiteral("straw"));
    ASSERT_TRUE(waitUntil([&] { return document->callNames().contains("text 3"); }));
    searcher.startSearch(QStringLiteral("pin"));
    document->releasePage();
    ASSERT_TRUE(waitUntil([&] { return !searcher.isRunning(); }));
    ASSERT_EQ(searcher.matches().size(), 3);
    for (const PdfTextMatch& match : searcher.matches()) {
        EXPECT_EQ(match.pageIndex % 2, 1) << "a match of the old query";
    }
}

TEST(DocumentJobsTest, ASearcherGoneMidJobGetsNoCallback) {
    auto document = std::make_shared<FakePagedDocument>(pages(6));
    auto searcher = std::make_unique<PdfTextSearcher>(document, nullptr);
    searcher->setDebounceInterval(0);
    bool reported = false;
    QObject::connect(searcher.get(), &PdfTextSearcher::changed, [&] { reported = true; });
    document->holdPage(1);  // its match is found after the searcher is gone
    searcher->startSearch(QStringLiteral("needle"));
    reported = false;
    ASSERT_TRUE(waitUntil([&] { return document->callNames().contains("text 1"); }));
    searcher.reset();
    document->releasePage();
    QTest::qWait(50);
    EXPECT_FALSE(reported);
    EXPECT_EQ(document->jobs().queuedCount(), 0);
}

TEST(DocumentJobsTest, MatchBoundsForScrollingAreWorkedOutOffTheUiThread) {
    auto document = std::make_shared<FakePagedDocument>(pages(6));
    PdfTextSearcher searcher(document, nullptr);
    searcher.setDebounceInterval(0);
    searcher.startSearch(QStringLiteral("needle"));
    ASSERT_TRUE(waitUntil([&] { return !searcher.isRunning(); }));
    QSignalSpy found(&searcher, &PdfTextSearcher::matchBoundsFound);
    searcher.goToMatch(2);
    searcher.requestMatchBounds(2);
    EXPECT_EQ(found.count(), 0) << "not worked out on the spot";
    ASSERT_TRUE(waitUntil([&] { return found.count() == 1; }));
    EXPECT_EQ(found.at(0).at(0).toInt(), 2);
    const PdfTextMatch match = searcher.matches()[2];
    EXPECT_EQ(found.at(0).at(1).value<QList<QRectF>>(),
              QList<QRectF>{QRectF(match.start, 10 * match.pageIndex, match.length, 10)});
    EXPECT_TRUE(callsOnThisThread(*document).isEmpty());
    // Known now: answered at once.
    searcher.requestMatchBounds(2);
    EXPECT_EQ(found.count(), 2);
    // A new query drops bounds still on their way.
    document->jobs().holdFrom(DocumentJobPriority::visibleRender);
    searcher.requestMatchBounds(0);
    searcher.startSearch(QStringLiteral("straw"));
    document->jobs().holdFrom(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !searcher.isRunning(); }));
    QTest::qWait(20);
    EXPECT_EQ(found.count(), 2);
}

}  // namespace
