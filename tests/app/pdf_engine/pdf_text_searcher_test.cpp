// The text searcher over text.pdf and a generated longer document.
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/pdf_engine/pdf_test_support.h"
#include "features/reader/pdf/engine/pdf_text_searcher.h"
#include "features/reader/pdf/engine/pdf_text_store.h"

using pdf_tests::openFixture;
using pdf_tests::waitUntil;

namespace {

class PdfTextSearcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_document = openFixture("text.pdf");
        ASSERT_TRUE(m_document);
        m_texts = std::make_shared<PdfTextStore>(m_document);
        m_searcher = std::make_unique<PdfTextSearcher>(m_document, m_texts);
    }

    bool searchAndWait(const QString& query) {
        m_searcher->startSearch(query);
        return waitUntil([this] { return !m_searcher->isRunning(); });
    }

    // Where `query` occurs in the page's text, case-insensitively, as the searcher should say.
    QList<PdfTextMatch> expectedMatches(const QString& query) const {
        QList<PdfTextMatch> matches;
        for (int page = 0; page < m_document->pageCount(); ++page) {
            const QString text = m_document->pageText(page);
            for (qsizetype at = text.indexOf(query, 0, Qt::CaseInsensitive); at >= 0;
                 at = text.indexOf(query, at + query.size(), Qt::CaseInsensitive)) {
                matches.append({page, int(at), int(query.size())});
            }
        }
        return matches;
    }

    std::shared_ptr<PdfDocument> m_document;
    std::shared_ptr<PdfTextStore> m_texts;
    std::unique_ptr<PdfTextSearcher> m_searcher;
};

TEST_F(PdfTextSearcherTest, FindsEveryMatchCaseInsensitivelyInPageOrder) {
    QSignalSpy current(m_searcher.get(), &PdfTextSearcher::currentMatchChanged);
    m_searcher->setDebounceInterval(0);
    ASSERT_TRUE(searchAndWait("VelMora"));
    const QList<PdfTextMatch>& matches = m_searcher->matches();
    ASSERT_EQ(matches.size(), 5);
    EXPECT_EQ(matches, expectedMatches("velmora"));
    const QList<int> pages = {matches[0].pageIndex, matches[1].pageIndex, matches[2].pageIndex,
                              matches[3].pageIndex, matches[4].pageIndex};
    EXPECT_EQ(pages, (QList<int>{0, 2, 2, 3, 4}));
    for (const PdfTextMatch& match : matches) {
        EXPECT_EQ(m_document->pageText(match.pageIndex).mid(match.start, match.length).toLower(),
                  "velmora");
    }

    EXPECT_EQ(m_searcher->firstMatchIndexOnPage(0), 0);
    EXPECT_EQ(m_searcher->firstMatchIndexOnPage(1), std::nullopt);
    EXPECT_EQ(m_searcher->firstMatchIndexOnPage(2), 1);
    EXPECT_EQ(m_searcher->firstMatchIndexOnPage(3), 3);
    EXPECT_EQ(m_searcher->firstMatchIndexOnPage(4), 4);
    EXPECT_EQ(m_searcher->matchIndicesOnPage(2), (QList<int>{1, 2}));
    EXPECT_TRUE(m_searcher->matchIndicesOnPage(1).isEmpty());

    EXPECT_EQ(m_searcher->currentIndex(), 0);
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.at(0).at(0).toInt(), 0);
}

TEST_F(PdfTextSearcherTest, WaitsForTheLastOfQuickQueries) {
    QSignalSpy changed(m_searcher.get(), &PdfTextSearcher::changed);
    QSignalSpy current(m_searcher.get(), &PdfTextSearcher::currentMatchChanged);
    QList<int> reportedLengths;
    QObject::connect(m_searcher.get(), &PdfTextSearcher::changed, [&] {
        for (const PdfTextMatch& match : m_searcher->matches()) {
            reportedLengths.append(match.length);
        }
    });
    m_searcher->startSearch("vel");
    m_searcher->startSearch("velmora");
    EXPECT_TRUE(m_searcher->isRunning());
    EXPECT_TRUE(m_searcher->matches().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !m_searcher->isRunning(); }));
    EXPECT_EQ(m_searcher->query(), "velmora");
    EXPECT_EQ(m_searcher->matches().size(), 5);
    // Only the second query ever ran.
    EXPECT_FALSE(reportedLengths.contains(3));
    EXPECT_EQ(current.count(), 1);
}

TEST_F(PdfTextSearcherTest, IgnoresARepeatOfTheCurrentQuery) {
    m_searcher->setDebounceInterval(0);
    ASSERT_TRUE(searchAndWait("velmora"));
    m_searcher->goToMatch(3);
    QSignalSpy changed(m_searcher.get(), &PdfTextSearcher::changed);
    m_searcher->startSearch("velmora");
    EXPECT_FALSE(m_searcher->isRunning());
    QTest::qWait(30);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_searcher->currentIndex(), 3);
    EXPECT_EQ(m_searcher->matches().size(), 5);
}

TEST_F(PdfTextSearcherTest, ANewQueryReplacesTheRunningOne) {
    m_searcher->setDebounceInterval(0);
    m_searcher->startSearch("velmora");
    QTest::qWait(0);
    ASSERT_TRUE(searchAndWait("page"));
    EXPECT_EQ(m_searcher->query(), "page");
    EXPECT_EQ(m_searcher->matches(), expectedMatches("page"));
    EXPECT_EQ(m_searcher->matches().size(), 7);
}

TEST_F(PdfTextSearcherTest, ResetForgetsEverything) {
    m_searcher->setDebounceInterval(0);
    ASSERT_TRUE(searchAndWait("velmora"));
    QSignalSpy changed(m_searcher.get(), &PdfTextSearcher::changed);
    m_searcher->reset();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(m_searcher->matches().isEmpty());
    EXPECT_EQ(m_searcher->currentIndex(), std::nullopt);
    EXPECT_EQ(m_searcher->firstMatchIndexOnPage(0), std::nullopt);
    EXPECT_TRUE(m_searcher->query().isEmpty());
    EXPECT_FALSE(m_searcher->isRunning());

    // After a reset the same query searches again; an empty one resets.
    ASSERT_TRUE(searchAndWait("velmora"));
    EXPECT_EQ(m_searcher->matches().size(), 5);
    m_searcher->startSearch("");
    EXPECT_TRUE(m_searcher->matches().isEmpty());
}

TEST_F(PdfTextSearcherTest, ResetDuringTheWaitRunsNothing) {
    QSignalSpy current(m_searcher.get(), &PdfTextSearcher::currentMatchChanged);
    m_searcher->setDebounceInterval(20);
    m_searcher->startSearch("velmora");
    m_searcher->reset();
    QTest::qWait(100);
    EXPECT_TRUE(m_searcher->matches().isEmpty());
    EXPECT_EQ(current.count(), 0);
}

TEST_F(PdfTextSearcherTest, NoMatchesLeavesNoCurrentMatch) {
    QSignalSpy current(m_searcher.get(), &PdfTextSearcher::currentMatchChanged);
    m_searcher->setDebounceInterval(0);
    ASSERT_TRUE(searchAndWait("zebra"));
    EXPECT_TRUE(m_searcher->matches().isEmpty());
    EXPECT_EQ(m_searcher->currentIndex(), std::nullopt);
    EXPECT_EQ(current.count(), 0);
}

TEST_F(PdfTextSearcherTest, GoToMatchMovesTheCurrentMatch) {
    m_searcher->setDebounceInterval(0);
    ASSERT_TRUE(searchAndWait("velmora"));
    QSignalSpy current(m_searcher.get(), &PdfTextSearcher::currentMatchChanged);
    m_searcher->goToMatch(4);
    EXPECT_EQ(m_searcher->currentIndex(), 4);
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.at(0).at(0).toInt(), 4);
    m_searcher->goToMatch(5);
    m_searcher->goToMatch(-1);
    EXPECT_EQ(m_searcher->currentIndex(), 4);
    EXPECT_EQ(current.count(), 1);
}

TEST_F(PdfTextSearcherTest, MatchBoundsAreTheTextBounds) {
    m_searcher->setDebounceInterval(0);
    ASSERT_TRUE(searchAndWait("velmora"));
    const PdfTextMatch match = m_searcher->matches()[2];
    const QList<QRectF> expected =
        m_document->textBounds(match.pageIndex, match.start, match.length);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(m_searcher->matchBounds(2), expected);

    // Painting asks without blocking; the page's bounds follow.
    QSignalSpy ready(m_searcher.get(), &PdfTextSearcher::matchBoundsReady);
    EXPECT_EQ(m_searcher->cachedMatchBounds(2), expected);  // computed above
    EXPECT_FALSE(m_searcher->cachedMatchBounds(1));
    ASSERT_TRUE(waitUntil([&] { return ready.count() == 1; }));
    EXPECT_EQ(ready.at(0).at(0).toInt(), 2);
    const PdfTextMatch first = m_searcher->matches()[1];
    EXPECT_EQ(m_searcher->cachedMatchBounds(1),
              m_document->textBounds(first.pageIndex, first.start, first.length));
    EXPECT_TRUE(m_searcher->matchBounds(9).isEmpty());
}

TEST(PdfTextSearcherLongTest, ReportsGrowInPageOrderOverManyPages) {
    QTemporaryDir folder;
    const QString path = folder.filePath("long.pdf");
    ASSERT_TRUE(pdf_tests::writeGeneratedPdf(path, 60));
    const auto document = PdfDocument::open(path).document;
    ASSERT_TRUE(document);
    auto texts = std::make_shared<PdfTextStore>(document);
    PdfTextSearcher searcher(document, texts);
    searcher.setDebounceInterval(0);
    QList<PdfTextMatch> previous;
    bool prefixes = true;
    int reports = 0;
    QObject::connect(&searcher, &PdfTextSearcher::changed, [&] {
        const QList<PdfTextMatch>& now = searcher.matches();
        prefixes = prefixes && now.mid(0, previous.size()) == previous;
        previous = now;
        ++reports;
    });
    searcher.startSearch("NEEDLE");
    ASSERT_TRUE(waitUntil([&] { return !searcher.isRunning(); }));
    const QList<PdfTextMatch>& matches = searcher.matches();
    ASSERT_EQ(matches.size(), 40);  // twice on each of 20 pages
    EXPECT_TRUE(prefixes);
    EXPECT_TRUE(std::is_sorted(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
        return a.pageIndex < b.pageIndex || (a.pageIndex == b.pageIndex && a.start < b.start);
    }));
    for (int page = 0; page < 60; ++page) {
        EXPECT_EQ(searcher.firstMatchIndexOnPage(page).has_value(), page % 3 == 0) << page;
    }
    EXPECT_EQ(searcher.firstMatchIndexOnPage(3), 2);
    EXPECT_GE(reports, 2);  // the start and at least one report of matches
}

}  // namespace
