// The text store: extraction once, background pass, pause, budget.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>

#include "app/pdf_engine/pdf_test_support.h"
#include "features/reader/pdf/engine/pdf_text_store.h"

using pdf_tests::openFixture;
using pdf_tests::waitUntil;

namespace {

TEST(PdfTextStoreTest, ExtractsOnRequestAndKeepsTheText) {
    const auto document = openFixture("text.pdf");
    ASSERT_TRUE(document);
    PdfTextStore store(document);
    EXPECT_FALSE(store.cachedText(2));
    EXPECT_EQ(store.text(2), document->pageText(2));
    EXPECT_EQ(store.cachedText(2), document->pageText(2));
    EXPECT_EQ(store.keptBytes(), document->pageText(2).size() * 2);
    EXPECT_TRUE(store.text(9).isEmpty());
}

TEST(PdfTextStoreTest, ConcurrentReadersGetTheSameText) {
    const auto document = openFixture("text.pdf");
    PdfTextStore store(document);
    QString fromWorker;
    std::thread worker([&] { fromWorker = store.text(4); });
    const QString fromHere = store.text(4);
    worker.join();
    EXPECT_EQ(fromHere, fromWorker);
    EXPECT_EQ(store.keptBytes(), fromHere.size() * 2);
}

TEST(PdfTextStoreTest, BackgroundPassExtractsEveryPage) {
    const auto document = openFixture("text.pdf");
    PdfTextStore store(document);
    QSignalSpy finished(&store, &PdfTextStore::prefetchFinished);
    store.prefetchAll();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(store.isPrefetchDone());
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(store.cachedText(page), document->pageText(page)) << page;
    }
}

TEST(PdfTextStoreTest, PausedPassWaitsUntilResumed) {
    const auto document = openFixture("text.pdf");
    PdfTextStore store(document);
    QSignalSpy finished(&store, &PdfTextStore::prefetchFinished);
    store.setPaused(true);
    store.prefetchAll();
    QTest::qWait(100);
    EXPECT_EQ(store.keptBytes(), 0);
    EXPECT_FALSE(store.isPrefetchDone());
    store.setPaused(false);
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(store.cachedText(4));
}

TEST(PdfTextStoreTest, HeldPassWaitsForEveryRelease) {
    const auto document = openFixture("text.pdf");
    PdfTextStore store(document);
    QSignalSpy finished(&store, &PdfTextStore::prefetchFinished);
    store.holdPrefetch();
    store.holdPrefetch();
    store.prefetchAll();
    store.releasePrefetch();
    QTest::qWait(100);
    EXPECT_EQ(store.keptBytes(), 0);
    store.releasePrefetch();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(store.cachedText(4));
}

TEST(PdfTextStoreTest, StaysWithinItsBudgetAndStopsWhenFull) {
    const auto document = openFixture("text.pdf");
    // Page texts are 50 to 80 characters: room for about two pages.
    const qint64 budget = 300;
    PdfTextStore store(document, budget);
    QSignalSpy finished(&store, &PdfTextStore::prefetchFinished);
    store.prefetchAll();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_LE(store.keptBytes(), budget);
    EXPECT_GT(store.keptBytes(), 0);
    EXPECT_FALSE(store.cachedText(4));
    // A page beyond the budget is still given.
    EXPECT_EQ(store.text(4), document->pageText(4));
    EXPECT_LE(store.keptBytes(), budget);
}

}  // namespace
