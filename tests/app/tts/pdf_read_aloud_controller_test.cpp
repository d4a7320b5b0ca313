#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "core/dependency_injection/service_registry.h"
#include "core/widgets/snackbar_service.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/tts/presentation/cubit/pdf_tts_cubit.h"
#include "features/reader/tts/presentation/pdf_read_aloud_controller.h"
#include "features/reader/tts/presentation/widgets/pdf_tts_player_bar.h"
#include "features/reader/tts/presentation/widgets/pdf_tts_speed_chip.h"
#include "features/reader/tts/service/pdf_tts_service.h"
#include "l10n/app_localizations.h"
#include "tts_test_support.h"

using tts_tests::FakeTtsEngine;
using tts_tests::RecordingAnalytics;

namespace {

// text.pdf's pages as the cleaner gives them.
const QStringList kFixturePages = {
    "Page one The velmora reader opens documents. Plain text on the first page.",
    "Page two Nothing to find here. Only ordinary words.",
    "Page three VELMORA twice: Velmora. A third line.",
    "Page four Search for velMora here.",
    "Page five Last page of velmora fixture.",
};

// A reader-like screen: a viewer over text.pdf with a page bar under it, read-aloud attached the
// way the reader screen attaches it.
class PdfReadAloudControllerTest : public testing::Test {
protected:
    void SetUp() override {
        sl.reset();
        AppLocalizations::setCurrent(QStringLiteral("en"));
        auto owned = std::make_unique<FakeTtsEngine>();
        engine = owned.get();
        service = std::make_shared<PdfTtsService>(std::move(owned));
        analytics = std::make_shared<RecordingAnalytics>();
        sl.registerFactory<PdfTtsCubit>(
            [this] { return std::make_shared<PdfTtsCubit>(service, analytics); });

        screen = std::make_unique<QWidget>();
        screen->resize(665, 500);
        auto* layout = new QVBoxLayout(screen.get());
        layout->setContentsMargins(0, 0, 0, 0);
        viewer = new PdfViewer(screen.get());
        layout->addWidget(viewer, 1);
        pageBar = new QLabel(QStringLiteral("page bar"), screen.get());
        layout->addWidget(pageBar);
        controller = new PdfReadAloudController(
            screen.get(), layout, layout->indexOf(pageBar),
            {[this] { return opened; }, [this] { return viewer->currentPageNumber(); },
             [this](int page) {
                 if (viewer->isReady())
                     viewer->goToPage(page);
             }});
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }

    void TearDown() override {
        screen.reset();
        sl.reset();
    }

    void openFixture(int page) {
        opened =
            PdfDocument::open(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/pdf/text.pdf"))
                .document;
        ASSERT_TRUE(opened);
        viewer->setDocument(opened, std::make_shared<PdfRenderService>(opened), page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->isReady(); }, 5000));
    }

    QString snackbarText() {
        QWidget* bar = SnackbarService::current(screen.get());
        auto* label = bar ? bar->findChild<QLabel*>(QStringLiteral("snackbarMessage")) : nullptr;
        return label ? label->text() : QString();
    }

    PdfTtsPlayerBar* bar() const { return controller->playerBar(); }

    // Page texts are read off the UI thread: waits until read-aloud has found its page.
    void settle() {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !controller->cubit().isFindingText(); }, 10000));
    }

    FakeTtsEngine* engine;
    std::shared_ptr<PdfTtsService> service;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::unique_ptr<QWidget> screen;
    PdfViewer* viewer;
    QLabel* pageBar;
    PdfReadAloudController* controller;
    std::shared_ptr<PdfDocument> opened;
};

TEST_F(PdfReadAloudControllerTest, PlayerBarSitsAboveThePageBarAndShowsOnlyWhileReading) {
    auto* layout = static_cast<QVBoxLayout*>(screen->layout());
    EXPECT_EQ(layout->indexOf(bar()), layout->indexOf(pageBar) - 1);
    EXPECT_FALSE(bar()->isVisible());
    // Before the document is open the listen entry does nothing.
    controller->listen();
    settle();
    EXPECT_EQ(controller->cubit().state().status, PdfTtsStatus::initial);
    EXPECT_TRUE(engine->spoken.isEmpty());
}

TEST_F(PdfReadAloudControllerTest, ListenStartsAtTheViewersPageAndTheViewerFollows) {
    openFixture(3);
    ASSERT_EQ(viewer->currentPageNumber(), 3);
    controller->listen();
    settle();
    EXPECT_EQ(engine->spoken, QStringList{kFixturePages[2]});
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(bar()->statusText(), QStringLiteral("Reading Page 3 of 5"));

    engine->complete();
    settle();
    EXPECT_EQ(engine->spoken.last(), kFixturePages[3]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer->currentPageNumber() == 4; }, 2000));
    EXPECT_EQ(bar()->statusText(), QStringLiteral("Reading Page 4 of 5"));

    // The listen entry pauses, then resumes.
    controller->listen();
    settle();
    EXPECT_EQ(controller->cubit().state().status, PdfTtsStatus::paused);
    EXPECT_EQ(bar()->statusText(), QStringLiteral("Paused on Page 4"));
    controller->listen();
    settle();
    EXPECT_EQ(controller->cubit().state().status, PdfTtsStatus::playing);
    EXPECT_EQ(engine->spoken.size(), 3);

    engine->complete();
    settle();
    engine->complete();
    settle();
    EXPECT_EQ(controller->cubit().state().status, PdfTtsStatus::stopped);
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_TRUE(snackbarText().isEmpty());

    // From stopped, listening starts again where the viewer is.
    viewer->goToPage(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->currentPageNumber() == 2; }, 2000));
    controller->listen();
    settle();
    EXPECT_EQ(engine->spoken.last(), kFixturePages[1]);
}

TEST_F(PdfReadAloudControllerTest, PlayerBarButtonsDriveReading) {
    openFixture(1);
    controller->listen();
    settle();
    EXPECT_FALSE(bar()->previousButton()->isEnabled());
    EXPECT_TRUE(bar()->nextButton()->isEnabled());
    EXPECT_EQ(bar()->stopButton()->toolTip(), QStringLiteral("Stop Reading"));
    EXPECT_EQ(bar()->speedChip()->toolTip(), QStringLiteral("Reading Speed"));
    EXPECT_EQ(bar()->speedChip()->text(), QStringLiteral("1.0x"));

    QTest::mouseClick(bar()->nextButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(engine->spoken.last(), kFixturePages[1]);
    EXPECT_TRUE(bar()->previousButton()->isEnabled());
    QTest::mouseClick(bar()->previousButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(engine->spoken.last(), kFixturePages[0]);

    QTest::mouseClick(bar()->playPauseButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(controller->cubit().state().status, PdfTtsStatus::paused);
    EXPECT_EQ(engine->pauses, 1);
    QTest::mouseClick(bar()->playPauseButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(controller->cubit().state().status, PdfTtsStatus::playing);

    for (int page = 2; page <= 5; ++page) {
        QTest::mouseClick(bar()->nextButton(), Qt::LeftButton);
        settle();
    }
    EXPECT_EQ(controller->cubit().state().currentPage, 5);
    EXPECT_FALSE(bar()->nextButton()->isEnabled());

    QTest::mouseClick(bar()->stopButton(), Qt::LeftButton);
    EXPECT_EQ(controller->cubit().state().status, PdfTtsStatus::stopped);
    EXPECT_FALSE(bar()->isVisible());
}

TEST_F(PdfReadAloudControllerTest, SpeedMenuMarksTheCurrentRateAndChangesIt) {
    openFixture(1);
    controller->listen();
    settle();
    PdfTtsSpeedChip* chip = bar()->speedChip();
    chip->rebuildMenu();
    QStringList labels;
    QStringList checked;
    for (QAction* action : chip->menu()->actions()) {
        labels.append(action->text());
        if (action->isChecked()) {
            checked.append(action->text());
            EXPECT_TRUE(action->font().bold());
            EXPECT_FALSE(action->icon().isNull());
        } else {
            EXPECT_FALSE(action->font().bold());
        }
    }
    EXPECT_EQ(labels, (QStringList{"0.5x", "0.75x", "1.0x", "1.25x", "1.5x", "2.0x"}));
    EXPECT_EQ(checked, QStringList{"1.0x"});

    chip->menu()->actions().at(4)->trigger();
    EXPECT_DOUBLE_EQ(controller->cubit().state().speechRate, 1.5);
    EXPECT_EQ(chip->text(), QStringLiteral("1.5x"));
    EXPECT_DOUBLE_EQ(engine->rates.back(), 0.75);
    chip->rebuildMenu();
    EXPECT_TRUE(chip->menu()->actions().at(4)->isChecked());
    EXPECT_FALSE(chip->menu()->actions().at(2)->isChecked());
}

TEST_F(PdfReadAloudControllerTest, LoadingShowsAProgressIndicatorInPlaceOfPlay) {
    // Loading lasts only until the first page is read: look at the bar when the state comes
    // (the bar listened first, so it has rendered it).
    openFixture(1);
    bool sawLoading = false;
    Subscription watch = controller->cubit().listen([&](const PdfTtsState& state) {
        if (state.status == PdfTtsStatus::loading) {
            sawLoading = true;
            EXPECT_EQ(bar()->statusText(), QStringLiteral("Loading pages..."));
            EXPECT_FALSE(bar()->playPauseButton()->isEnabled());
            EXPECT_TRUE(bar()->isLoadingShown());
        }
    });
    controller->listen();
    settle();
    EXPECT_TRUE(sawLoading);
    EXPECT_TRUE(bar()->playPauseButton()->isEnabled());
    EXPECT_FALSE(bar()->isLoadingShown());
}

TEST_F(PdfReadAloudControllerTest, SpeechErrorShowsTheErrorMessageOnce) {
    openFixture(1);
    engine->speakFailure = QStringLiteral("no voice");
    controller->listen();
    settle();
    EXPECT_EQ(controller->cubit().state().status, PdfTtsStatus::stopped);
    EXPECT_EQ(snackbarText(), QStringLiteral("Unable to read text out loud. Please try again."));

    // Starting again without the failure shows no second message.
    engine->speakFailure.clear();
    SnackbarService::current(screen.get())->deleteLater();
    QTest::qWait(0);
    controller->listen();
    settle();
    EXPECT_EQ(controller->cubit().state().status, PdfTtsStatus::playing);
    EXPECT_TRUE(snackbarText().isEmpty());

    // An error the engine reports later shows it again.
    engine->fail(QStringLiteral("audio lost"));
    EXPECT_EQ(snackbarText(), QStringLiteral("Unable to read text out loud. Please try again."));
}

TEST_F(PdfReadAloudControllerTest, DocumentWithoutTextShowsTheInformation) {
    QTemporaryDir dir;
    opened = tts_tests::writePdf(dir.filePath(QStringLiteral("scan.pdf")), {"", ""});
    ASSERT_TRUE(opened);
    viewer->setDocument(opened, std::make_shared<PdfRenderService>(opened), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->isReady(); }, 5000));
    controller->listen();
    settle();
    EXPECT_EQ(controller->cubit().state().status, PdfTtsStatus::noExtractableText);
    EXPECT_EQ(snackbarText(), QStringLiteral("No extractable text found in this document."));
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_TRUE(engine->spoken.isEmpty());
}

TEST_F(PdfReadAloudControllerTest, ClosingTheScreenStopsTheSpeech) {
    openFixture(2);
    controller->listen();
    settle();
    const int stops = engine->stops;
    QPointer<PdfTtsPlayerBar> playerBar = bar();
    screen.reset();
    EXPECT_EQ(engine->stops, stops + 1);
    EXPECT_EQ(analytics->ttsActions(), (QStringList{"start", "stop"}));
    EXPECT_TRUE(playerBar.isNull());
    // The engine finishing afterwards reaches no one.
    engine->complete();
    settle();
}

TEST_F(PdfReadAloudControllerTest, FollowsTheLanguage) {
    openFixture(2);
    controller->listen();
    settle();
    AppLocalizations::setCurrent(QStringLiteral("de"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(bar(), &change);
    EXPECT_EQ(bar()->statusText(), AppLocalizations::of().ttsReadingPage(2, 5));
    EXPECT_EQ(bar()->stopButton()->toolTip(), AppLocalizations::of().stopReading());
    EXPECT_NE(bar()->stopButton()->toolTip(), QStringLiteral("Stop Reading"));
    AppLocalizations::setCurrent(QStringLiteral("en"));
}

}  // namespace
