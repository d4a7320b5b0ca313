#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "app/pdf_engine/fake_paged_document.h"
#include "features/reader/tts/presentation/cubit/pdf_tts_cubit.h"
#include "features/reader/tts/service/pdf_tts_service.h"
#include "tts_test_support.h"

using tts_tests::FakeTtsEngine;
using tts_tests::RecordingAnalytics;

namespace {

class PdfTtsCubitTest : public testing::Test {
protected:
    PdfTtsCubitTest() {
        auto owned = std::make_unique<FakeTtsEngine>();
        engine = owned.get();
        service = std::make_shared<PdfTtsService>(std::move(owned));
        analytics = std::make_shared<RecordingAnalytics>();
        cubit = std::make_unique<PdfTtsCubit>(service, analytics);
        subscription = cubit->listen([this](const PdfTtsState& state) { states.push_back(state); });
    }

    std::shared_ptr<PdfDocument> pdf(const QStringList& pages) {
        auto document =
            tts_tests::writePdf(dir.filePath(QStringLiteral("doc%1.pdf").arg(++files)), pages);
        EXPECT_TRUE(document);
        return document;
    }

    void start(const std::shared_ptr<PdfDocument>& document, int page) {
        cubit->startReading([this](int p) { viewerPages.push_back(p); }, document, page);
        settle();
    }

    // Page texts are read off the UI thread: waits until the holder has found its page.
    void settle() {
        if (cubit) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !cubit->isFindingText(); }, 10000));
        }
    }

    const PdfTtsState& state() const { return cubit->state(); }

    QTemporaryDir dir;
    int files = 0;
    FakeTtsEngine* engine;
    std::shared_ptr<PdfTtsService> service;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::unique_ptr<PdfTtsCubit> cubit;
    Subscription subscription;
    std::vector<PdfTtsState> states;
    std::vector<int> viewerPages;
};

const QStringList kFivePages = {"Alpha page", "Bravo page", "Charlie page", "Delta page",
                                "Echo page"};

TEST_F(PdfTtsCubitTest, StartsOnTheGivenPageAndReadsToTheEnd) {
    start(pdf(kFivePages), 4);
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0].status, PdfTtsStatus::loading);
    EXPECT_EQ(states[0].currentPage, 4);
    EXPECT_EQ(states[0].totalPages, 5);
    EXPECT_EQ(state().status, PdfTtsStatus::playing);
    EXPECT_EQ(state().currentText, QStringLiteral("Delta page"));
    EXPECT_EQ(engine->spoken, QStringList{"Delta page"});
    EXPECT_EQ(engine->languages, QStringList{"en-US"});
    EXPECT_EQ(viewerPages, std::vector<int>{4});

    engine->complete();
    settle();
    EXPECT_EQ(state().currentPage, 5);
    EXPECT_EQ(engine->spoken.last(), QStringLiteral("Echo page"));
    EXPECT_EQ(viewerPages, (std::vector<int>{4, 5}));

    // The last page finished: reading stops.
    engine->complete();
    settle();
    EXPECT_EQ(state().status, PdfTtsStatus::stopped);
    EXPECT_EQ(state().currentPage, 5);
    EXPECT_EQ(engine->spoken.size(), 2);
    EXPECT_EQ(analytics->ttsActions(), (QStringList{"start", "stop"}));
}

TEST_F(PdfTtsCubitTest, ClampsTheStartPage) {
    start(pdf(kFivePages), 9);
    EXPECT_EQ(state().currentPage, 5);
    EXPECT_EQ(engine->spoken, QStringList{"Echo page"});
    start(pdf(kFivePages), 0);
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_EQ(engine->spoken.last(), QStringLiteral("Alpha page"));
}

TEST_F(PdfTtsCubitTest, PassesOverPagesWithoutTextWithTheViewerFollowing) {
    start(pdf({"One", "Two", "", "", "Five"}), 3);
    EXPECT_EQ(viewerPages, (std::vector<int>{4, 5, 5}));
    EXPECT_EQ(state().status, PdfTtsStatus::playing);
    EXPECT_EQ(state().currentPage, 5);
    EXPECT_EQ(engine->spoken, QStringList{"Five"});
    // Each page passed over was shown as the current page on the way.
    std::vector<int> pages;
    for (const PdfTtsState& s : states) {
        if (pages.empty() || pages.back() != s.currentPage)
            pages.push_back(s.currentPage);
    }
    EXPECT_EQ(pages, (std::vector<int>{3, 4, 5}));
}

TEST_F(PdfTtsCubitTest, CompletionPassesOverEmptyPagesToo) {
    start(pdf({"One", "", "Three"}), 1);
    engine->complete();
    settle();
    EXPECT_EQ(state().currentPage, 3);
    EXPECT_EQ(engine->spoken, (QStringList{"One", "Three"}));
    EXPECT_EQ(viewerPages, (std::vector<int>{1, 3, 3}));
}

TEST_F(PdfTtsCubitTest, EmptyPagesToTheEndStopReading) {
    start(pdf({"One", "Two", "Three", "Four", ""}), 5);
    EXPECT_EQ(state().status, PdfTtsStatus::stopped);
    EXPECT_FALSE(state().errorMessage);
    EXPECT_TRUE(engine->spoken.isEmpty());

    start(pdf({"One", "Two", "", ""}), 2);
    engine->complete();
    settle();
    EXPECT_EQ(state().status, PdfTtsStatus::stopped);
    EXPECT_EQ(state().currentPage, 4);
}

TEST_F(PdfTtsCubitTest, DocumentWithoutAnyTextSaysSo) {
    start(pdf({"", "", ""}), 2);
    EXPECT_EQ(state().status, PdfTtsStatus::noExtractableText);
    EXPECT_TRUE(engine->spoken.isEmpty());
    // The text before the start page counts: this document has some.
    start(pdf({"Only here", "", ""}), 2);
    EXPECT_EQ(state().status, PdfTtsStatus::stopped);
}

// A scan: a thousand pages without text are passed over in jobs of the document's queue, not on
// the UI thread, which gets each page turn as it comes.
TEST_F(PdfTtsCubitTest, PagesWithoutTextAreReadOffTheUiThread) {
    auto scan = std::make_shared<pdf_tests::FakePagedDocument>(QStringList(1000, QString()));
    cubit->startReading([this](int p) { viewerPages.push_back(p); }, scan, 1);
    EXPECT_TRUE(cubit->isFindingText());
    EXPECT_EQ(state().status, PdfTtsStatus::loading);
    settle();
    EXPECT_EQ(state().status, PdfTtsStatus::noExtractableText);
    EXPECT_EQ(state().currentPage, 1000);
    EXPECT_EQ(viewerPages.size(), 999u);
    const auto calls = scan->calls();
    EXPECT_EQ(calls.size(), 1000);
    for (const auto& call : calls) {
        ASSERT_NE(call.thread, QThread::currentThread()) << call.what.toStdString() << call.page;
    }
}

// Stopping while pages are being looked through ends the look: nothing is spoken later.
TEST_F(PdfTtsCubitTest, StopWhileLookingForTextDropsTheLook) {
    QStringList texts(200, QString());
    texts.last() = QStringLiteral("At last");
    auto document = std::make_shared<pdf_tests::FakePagedDocument>(texts);
    document->holdPage(10);
    cubit->startReading(nullptr, document, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return document->callNames().contains("text 10"); }, 5000));
    cubit->stopReading();
    EXPECT_FALSE(cubit->isFindingText());
    document->releasePage();
    QTest::qWait(50);
    EXPECT_EQ(state().status, PdfTtsStatus::stopped);
    EXPECT_TRUE(engine->spoken.isEmpty());
    EXPECT_LT(document->calls().size(), 200);
}

TEST_F(PdfTtsCubitTest, WithoutADocumentThereIsNothingToRead) {
    start(nullptr, 1);
    EXPECT_EQ(state().status, PdfTtsStatus::noExtractableText);
    EXPECT_TRUE(analytics->ttsActions().isEmpty());
}

TEST_F(PdfTtsCubitTest, PauseAndResumeSpeakThePageAgainFromItsBeginning) {
    start(pdf(kFivePages), 2);
    cubit->resumeReading();  // only while paused
    settle();
    EXPECT_EQ(engine->spoken.size(), 1);

    cubit->pauseReading();
    EXPECT_EQ(state().status, PdfTtsStatus::paused);
    EXPECT_EQ(engine->pauses, 1);
    cubit->pauseReading();  // only while playing
    EXPECT_EQ(engine->pauses, 1);
    // A completion while paused is not the end of the page.
    engine->complete();
    settle();
    EXPECT_EQ(state().status, PdfTtsStatus::paused);
    EXPECT_EQ(state().currentPage, 2);

    cubit->resumeReading();
    settle();
    EXPECT_EQ(state().status, PdfTtsStatus::playing);
    EXPECT_EQ(engine->spoken, (QStringList{"Bravo page", "Bravo page"}));
    EXPECT_EQ(analytics->ttsActions(), (QStringList{"start", "pause", "resume"}));
}

TEST_F(PdfTtsCubitTest, StopEndsReadingAndIgnoresLaterCompletions) {
    start(pdf(kFivePages), 1);
    cubit->stopReading();
    EXPECT_EQ(state().status, PdfTtsStatus::stopped);
    EXPECT_EQ(engine->stops, 1);
    engine->complete();
    settle();
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_EQ(engine->spoken.size(), 1);
}

TEST_F(PdfTtsCubitTest, NextAndPreviousPageStopAndReadTheNeighbour) {
    start(pdf(kFivePages), 1);
    cubit->previousPage();  // nothing before page 1
    EXPECT_EQ(engine->stops, 0);
    cubit->nextPage();
    settle();
    EXPECT_EQ(engine->stops, 1);
    EXPECT_EQ(state().currentPage, 2);
    EXPECT_EQ(engine->spoken.last(), QStringLiteral("Bravo page"));
    cubit->previousPage();
    settle();
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_EQ(engine->spoken.last(), QStringLiteral("Alpha page"));
    EXPECT_EQ(viewerPages, (std::vector<int>{1, 2, 1}));

    start(pdf(kFivePages), 5);
    const int stops = engine->stops;
    cubit->nextPage();  // nothing after the last page
    EXPECT_EQ(engine->stops, stops);
    EXPECT_EQ(state().currentPage, 5);
    // Page turns are not usage events.
    EXPECT_EQ(analytics->ttsActions(), (QStringList{"start", "start"}));
}

TEST_F(PdfTtsCubitTest, NextPageFromPausedPlaysTheNextPage) {
    start(pdf(kFivePages), 1);
    cubit->pauseReading();
    cubit->nextPage();
    settle();
    EXPECT_EQ(state().status, PdfTtsStatus::playing);
    EXPECT_EQ(state().currentPage, 2);
}

TEST_F(PdfTtsCubitTest, SpeedChangeRestartsThePageAtTheNewRate) {
    start(pdf(kFivePages), 3);
    cubit->setSpeechRate(2.0);
    EXPECT_DOUBLE_EQ(state().speechRate, 2.0);
    EXPECT_DOUBLE_EQ(engine->rates.back(), 1.0);
    EXPECT_EQ(engine->spoken, (QStringList{"Charlie page", "Charlie page"}));

    cubit->pauseReading();
    cubit->setSpeechRate(0.5);
    EXPECT_DOUBLE_EQ(engine->rates.back(), 0.25);
    EXPECT_EQ(engine->spoken.size(), 2);  // not while paused
    EXPECT_EQ(analytics->ttsActions(), (QStringList{"start", "set_rate", "pause", "set_rate"}));
    EXPECT_EQ(analytics->events[1].second.value(1).second.toDouble(), 2.0);
}

TEST_F(PdfTtsCubitTest, RefusedSpeakStopsWithTheErrorText) {
    engine->speakFailure = QStringLiteral("engine unavailable");
    start(pdf(kFivePages), 1);
    EXPECT_EQ(state().status, PdfTtsStatus::stopped);
    EXPECT_EQ(state().errorMessage, QStringLiteral("engine unavailable"));

    // A new reading leaves the old error behind.
    engine->speakFailure.clear();
    start(pdf(kFivePages), 1);
    EXPECT_EQ(state().status, PdfTtsStatus::playing);
    EXPECT_FALSE(state().errorMessage);
}

TEST_F(PdfTtsCubitTest, EngineErrorWhileSpeakingStops) {
    start(pdf(kFivePages), 2);
    engine->fail(QStringLiteral("audio device lost"));
    EXPECT_EQ(state().status, PdfTtsStatus::stopped);
    EXPECT_EQ(state().errorMessage, QStringLiteral("audio device lost"));
    EXPECT_EQ(state().currentPage, 2);
}

TEST_F(PdfTtsCubitTest, SpeaksDevanagariAndLegacyHindiAsHindi) {
    EXPECT_EQ(PdfTtsCubit::languageFor(QStringLiteral("\u0928\u092E\u0938\u094D\u0924\u0947")),
              QStringLiteral("hi-IN"));
    EXPECT_EQ(PdfTtsCubit::languageFor(QStringLiteral("mixed \u0915 text")),
              QStringLiteral("hi-IN"));
    EXPECT_EQ(PdfTtsCubit::languageFor(QStringLiteral("Hello")), QStringLiteral("en-US"));
    EXPECT_EQ(PdfTtsCubit::languageFor(QString()), QStringLiteral("en-US"));

    // A page set in a legacy Hindi font is converted before it is spoken.
    start(pdf({"Plain English", ";g dks gS"}), 1);
    engine->complete();
    settle();
    EXPECT_EQ(engine->languages, (QStringList{"en-US", "hi-IN"}));
    EXPECT_EQ(engine->spoken.last(), QStringLiteral("\u092F\u0939 \u0915\u094B \u0939\u0948"));
}

TEST_F(PdfTtsCubitTest, CloseStopsReadingAndLeavesTheServiceFree) {
    start(pdf(kFivePages), 1);
    cubit->close();
    EXPECT_EQ(engine->stops, 1);
    EXPECT_EQ(analytics->ttsActions(), (QStringList{"start", "stop"}));
    cubit.reset();
    // Nothing listens any more; a late notification goes nowhere.
    engine->complete();
    settle();
    engine->fail(QStringLiteral("late"));
}

TEST_F(PdfTtsCubitTest, TheHolderCreatedLastReceivesTheNotifications) {
    auto second = std::make_unique<PdfTtsCubit>(service, nullptr);
    auto document = pdf(kFivePages);
    second->startReading(nullptr, document, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second->isFindingText(); }, 10000));
    // The first holder going away keeps the second one's callbacks.
    subscription.cancel();
    cubit.reset();
    engine->complete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second->isFindingText(); }, 10000));
    EXPECT_EQ(second->state().currentPage, 2);
}

TEST(PdfTtsStateTest, CopyKeepsWhatIsNotGiven) {
    PdfTtsState state;
    state = state.copyWith(
        {.currentText = QStringLiteral("text"), .errorMessage = QStringLiteral("boom")});
    const PdfTtsState kept = state.copyWith({.status = PdfTtsStatus::playing, .currentPage = 3});
    EXPECT_EQ(kept.currentText, QStringLiteral("text"));
    EXPECT_EQ(kept.errorMessage, QStringLiteral("boom"));
    EXPECT_EQ(kept.totalPages, 1);
    EXPECT_DOUBLE_EQ(kept.speechRate, 1.0);
    const PdfTtsState cleared =
        kept.copyWith({.errorMessage = QStringLiteral("x"), .clearErrorMessage = true});
    EXPECT_FALSE(cleared.errorMessage);
    EXPECT_EQ(cleared.currentText, QStringLiteral("text"));
    EXPECT_NE(kept, cleared);
    EXPECT_EQ(kept, kept.copyWith({}));
}

}  // namespace
