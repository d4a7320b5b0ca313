// The frame every reader shares, driven through a small reader of its own: a fake search over a
// fixed text, so what the frame shows and what it asks of the reader can be read directly.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/navigation/route_page.h"
#include "app/shell/shell_fixture.h"
#include "app/settings/settings_test_support.h"
#include "core/services/external_document_coordinator.h"
#include "core/services/share_service.h"
#include "core/storage/settings_keys.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/snackbar.h"
#include "core/widgets/snackbar_service.h"
#include "engine/binary_messenger.h"
#include "engine/method_channel.h"
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "features/reader/frame/reader_app_bar_actions.h"
#include "features/reader/frame/reader_body_state.h"
#include "features/reader/frame/reader_frame.h"
#include "features/reader/frame/reader_search_bar.h"

namespace reader_frame_tests {
namespace {

using Style = ReaderAppBarActions::DocumentActionsStyle;

struct PageOptions {
    bool isExternal = false;
    Style style = Style::buttons;
    QString title = QStringLiteral("report.docx");
    QString path = QStringLiteral("/docs/report.docx");
};

// A reader whose search counts the places of the query in a fixed text, case-insensitively,
// and records every call the frame makes.
class FakeReaderPage : public RoutePage, public ReaderSearch {
public:
    explicit FakeReaderPage(const PageOptions& options) {
        DocumentEntity document;
        document.id = document.path = options.path;
        document.name = options.title;
        document.type = DocumentType::word;
        document.extension = QStringLiteral("docx");
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        frame = new ReaderFrame(document, options.isExternal, options.style, this);
        frame->setSearch(this);
        frame->setTitle(document.name);
        content = new QLabel(QStringLiteral("The theme"), frame->body());
        content->setFocusPolicy(Qt::StrongFocus);
        frame->body()->setContent(content);
        frame->body()->showContent();
        layout->addWidget(frame);
    }
    ~FakeReaderPage() override { frame->setSearch(nullptr); }

    bool handleBack() override { return frame->handleBack(); }

    void openSearch() override { record("open", [](ReaderSearchState& s) { s.isSearching = true; }); }
    void searchTextChanged(const QString& text) override {
        record("text:" + text, [&](ReaderSearchState& s) {
            s.text = text;
            s.totalMatches = text.isEmpty() ? 0 : int(QStringLiteral("The theme").count(text, Qt::CaseInsensitive));
            s.currentMatch = s.totalMatches > 0 ? 0 : -1;
        });
    }
    void nextMatch() override {
        record("next", [](ReaderSearchState& s) {
            if (s.totalMatches > 0) s.currentMatch = (s.currentMatch + 1) % s.totalMatches;
        });
    }
    void previousMatch() override {
        record("previous", [](ReaderSearchState& s) {
            if (s.totalMatches > 0) s.currentMatch = (s.currentMatch + s.totalMatches - 1) % s.totalMatches;
        });
    }
    void clearSearch() override {
        record("clear", [](ReaderSearchState& s) { s = {s.isSearching, {}, -1, 0}; });
    }
    void closeSearch() override { record("close", [](ReaderSearchState& s) { s = {}; }); }

    ReaderFrame* frame = nullptr;
    QLabel* content = nullptr;
    QStringList calls;

private:
    template <typename Change>
    void record(const QString& call, Change change) {
        calls << call;
        ReaderSearchState state = frame->searchState();
        change(state);
        frame->setSearchState(state);
    }
};

PageOptions g_options;

class ReaderFrameTest : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        sl.get<boxstore::Box>()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
        sl.get<boxstore::Box>()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
        sl.registerLazySingleton<ShareSheet>([s = shareSheet] { return s; });
        SnackbarService::setDisplayDurationForTesting(60'000);
        startApp();
        ASSERT_TRUE(waitForLocation("/home"));
        AppRouter::router().registerRoute(QStringLiteral("/frame-test"),
                                          [](const QVariant&) -> QWidget* { return new FakeReaderPage(g_options); });
    }

    void TearDown() override {
        SnackbarService::setDisplayDurationForTesting(0);
        g_options = {};
        ShellFixture::TearDown();
    }

    FakeReaderPage* open(const PageOptions& options = {}) {
        g_options = options;
        AppRouter::router().push(QStringLiteral("/frame-test"));
        auto* page = dynamic_cast<FakeReaderPage*>(AppRouter::router().rootNavigator()->top());
        if (page != nullptr) {
            QCoreApplication::processEvents();
        }
        return page;
    }

    static QToolButton* button(FakeReaderPage* page, const char* name) {
        return page->frame->actions()->button(QString::fromLatin1(name));
    }
    static QString counter(FakeReaderPage* page) { return page->frame->actions()->matchCounterText(); }

    std::shared_ptr<settings_tests::FakeShareSheet> shareSheet = std::make_shared<settings_tests::FakeShareSheet>();
};

TEST_F(ReaderFrameTest, SearchShowsTheCounterItIsToldAndAsksTheReaderForTheRest) {
    FakeReaderPage* page = open();
    ASSERT_NE(page, nullptr);
    QLineEdit* field = page->frame->searchBar()->field();
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(page->frame->searchBar()->titleLabel()->isVisible());

    QTest::mouseClick(button(page, "openSearch"), Qt::LeftButton);
    ASSERT_TRUE(field->isVisible());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_FALSE(page->frame->searchBar()->titleLabel()->isVisible());
    EXPECT_EQ(field->placeholderText(), "Search...");
    EXPECT_FALSE(button(page, "openSearch")->isVisible());
    EXPECT_EQ(counter(page), "") << "nothing to count before a query";

    QTest::keyClicks(field, "the");
    EXPECT_EQ(counter(page), "1 of 2");
    EXPECT_TRUE(page->frame->searchBar()->clearAction()->isVisible());
    EXPECT_TRUE(button(page, "previousMatch")->isEnabled());
    EXPECT_TRUE(button(page, "nextMatch")->isEnabled());
    QTest::mouseClick(button(page, "nextMatch"), Qt::LeftButton);
    EXPECT_EQ(counter(page), "2 of 2");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(counter(page), "1 of 2") << "Enter in the field goes to the next match";
    QTest::mouseClick(button(page, "previousMatch"), Qt::LeftButton);
    EXPECT_EQ(counter(page), "2 of 2");

    QTest::keyClicks(field, "zz");
    EXPECT_EQ(counter(page), "No matches found");
    EXPECT_FALSE(button(page, "previousMatch")->isEnabled());
    EXPECT_FALSE(button(page, "nextMatch")->isEnabled());

    // The clear button empties the field; the search stays open.
    page->frame->searchBar()->clearAction()->trigger();
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(page->frame->searchBar()->clearAction()->isVisible());
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(counter(page), "");

    EXPECT_EQ(page->calls, QStringList({"open", "text:t", "text:th", "text:the", "next", "next", "previous",
                                        "text:thez", "text:thezz", "clear"}));
}

TEST_F(ReaderFrameTest, BackClosesTheSearchFirstThenLeaves) {
    struct Row {
        const char* how;
        std::function<void(FakeReaderPage*)> close;
    };
    const Row rows[] = {
        {"close button", [](FakeReaderPage* page) { QTest::mouseClick(button(page, "closeSearch"), Qt::LeftButton); }},
        {"app bar back", [](FakeReaderPage* page) { QTest::mouseClick(page->frame->bar()->backButton(), Qt::LeftButton); }},
        {"Escape", [this](FakeReaderPage*) { QTest::keyClick(app, Qt::Key_Escape); }},
    };
    for (const Row& row : rows) {
        FakeReaderPage* page = open();
        QTest::mouseClick(button(page, "openSearch"), Qt::LeftButton);
        QTest::keyClicks(page->frame->searchBar()->field(), "the");
        row.close(page);
        EXPECT_FALSE(page->frame->searchBar()->field()->isVisible()) << row.how;
        EXPECT_EQ(page->frame->searchBar()->field()->text(), "") << row.how;
        EXPECT_TRUE(button(page, "openSearch")->isVisible()) << row.how;
        EXPECT_EQ(page->calls.mid(page->calls.size() - 2), QStringList({"clear", "close"})) << row.how;
        EXPECT_EQ(AppRouter::router().location(), "/frame-test") << row.how;
        QTest::mouseClick(page->frame->bar()->backButton(), Qt::LeftButton);
        ASSERT_TRUE(waitForLocation("/home")) << row.how;
    }
}

TEST_F(ReaderFrameTest, AHandedOverDocumentEndsItsSessionInsteadOfClosing) {
    engine::BinaryMessenger hostEnd;
    engine::BinaryMessenger libraryEnd;
    engine::BinaryMessenger::connect(hostEnd, libraryEnd);
    const QString name = QString::fromLatin1(ExternalDocumentCoordinator::kChannelName);
    engine::MethodChannel host(&hostEnd, name);
    QStringList hostCalls;
    host.setMethodCallHandler([&](const engine::MethodCall& call, engine::MethodResultSink result) {
        hostCalls << QString::fromStdString(call.method);
        result.success();
    });
    sl.registerLazySingleton<ExternalDocumentCoordinator>([&] {
        return std::make_shared<ExternalDocumentCoordinator>(std::make_shared<engine::MethodChannel>(&libraryEnd, name));
    });

    FakeReaderPage* page = open({.isExternal = true});
    QTest::mouseClick(page->frame->bar()->backButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hostCalls.contains("finishExternalActivity"); }, 3000));
    EXPECT_EQ(AppRouter::router().location(), "/frame-test") << "the session's end closes the program, not the screen";
    sl.registerLazySingleton<ExternalDocumentCoordinator>([] { return std::shared_ptr<ExternalDocumentCoordinator>(); });
}

TEST_F(ReaderFrameTest, TheTitleIsOneLineCutWithAnEllipsis) {
    const QString longName = QString(120, QChar('a')) + ".docx";
    FakeReaderPage* page = open({.title = longName});
    QLabel* title = page->frame->searchBar()->titleLabel();
    EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
    EXPECT_EQ(title->toolTip(), longName);
}

TEST_F(ReaderFrameTest, BodyStatesShowTheirTextsAndButtons) {
    FakeReaderPage* page = open();
    ReaderBodyState* body = page->frame->body();
    int retries = 0;
    QObject::connect(body, &ReaderBodyState::retryRequested, [&] { ++retries; });

    body->showLoading("Loading pages...");
    EXPECT_EQ(body->loadingText(), "Loading pages...");
    EXPECT_EQ(body->failureMessage(), "");

    body->showFailure("Failed to Load Document", "Connection failed", ReaderBodyState::FailureAction::retry);
    EXPECT_EQ(body->failureTitle(), "Failed to Load Document");
    EXPECT_EQ(body->failureMessage(), "Connection failed");
    EXPECT_EQ(body->failureButton()->text(), "Retry");
    QTest::mouseClick(body->failureButton(), Qt::LeftButton);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(AppRouter::router().location(), "/frame-test") << "Retry stays";

    body->showUnsupported("Unsupported Format", "Use a .docx file.");
    EXPECT_EQ(body->shown(), ReaderBodyState::Shown::unsupported);
    auto* unsupportedBack = body->findChild<QPushButton*>("readerUnsupportedGoBack");
    ASSERT_NE(unsupportedBack, nullptr);
    EXPECT_TRUE(unsupportedBack->isVisible());
    EXPECT_EQ(unsupportedBack->text(), "Go Back");
    QTest::mouseClick(unsupportedBack, Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/home"));

    page = open();
    body = page->frame->body();
    body->showFailure("Failed to load PDF document", "File not found", ReaderBodyState::FailureAction::goBack);
    EXPECT_EQ(body->failureButton()->text(), "Go Back");
    QTest::mouseClick(body->failureButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/home"));
    EXPECT_EQ(retries, 1);
}

TEST(ReaderBodyStateTest, DownloadPercentIsCutToAWholeNumber) {
    struct Row {
        qint64 received;
        qint64 total;
        int percent;
    };
    for (const Row& row : {Row{50'000, 200'000, 25}, Row{199, 200, 99}, Row{200, 200, 100}, Row{0, 0, 0},
                           Row{500, 0, 0}, Row{0, 1000, 0}}) {
        EXPECT_EQ(ReaderBodyState::downloadPercent(row.received, row.total), row.percent)
            << row.received << " of " << row.total;
    }
}

}  // namespace
}  // namespace reader_frame_tests
