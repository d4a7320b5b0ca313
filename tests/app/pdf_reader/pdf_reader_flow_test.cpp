// The reader as the running program drives it: answers given inside a running event loop, keys
// without a click first, a search field that keeps its room, leaving while a download runs.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/pdf_engine/pdf_test_support.h"
#include "app/pdf_reader/pdf_reader_fixture.h"
#include "features/reader/pdf/engine/pdf_text_searcher.h"
#include "features/reader/presentation/pdf_reader_search.h"
#include "features/reader/presentation/widgets/go_to_page_dialog.h"
#include "features/reader/frame/reader_app_bar_actions.h"
#include "l10n/app_localizations.h"

namespace pdf_reader_tests {
namespace {

// Runs `action` from inside a running event loop, as the program runs everything. Unlike the
// test's own waiting, such a loop handles a closed dialog's deletion in order with the calls
// queued after it, which is where the password answer once got lost.
void inEventLoop(const std::function<void()>& action) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, action);
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

void typeAndSubmit(PdfPasswordDialog* dialog, const QString& text) {
    inEventLoop([dialog, text] {
        QTest::keyClicks(dialog->field(), text);
        QTest::keyClick(dialog->field(), Qt::Key_Return);
    });
}

using PdfReaderFlowTest = PdfReaderPageTest;

TEST_F(PdfReaderFlowTest, PasswordAnswersReachTheReaderInARunningEventLoop) {
    const DocumentEntity document = fixture("password.pdf");
    PdfReaderPage* page = open(QVariant::fromValue(document));
    PdfPasswordDialog* dialog = passwordDialog();
    ASSERT_NE(dialog, nullptr);
    typeAndSubmit(dialog, "wrong");
    PdfPasswordDialog* again = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        again = window->findChild<PdfPasswordDialog*>();
        return again != nullptr && again->isVisible() && !again->errorText().isEmpty();
    }, 3000));
    EXPECT_EQ(again->errorText(), "Incorrect password. Please try again.");
    typeAndSubmit(again, "secret");
    ASSERT_TRUE(waitReady(page));

    // Cancel and Escape leave the reader.
    for (const bool escape : {false, true}) {
        AppRouter::router().pop();
        ASSERT_TRUE(waitForLocation("/home"));
        open(QVariant::fromValue(document));
        dialog = passwordDialog();
        ASSERT_NE(dialog, nullptr);
        inEventLoop([dialog, escape] {
            if (escape) {
                QTest::keyClick(dialog->field(), Qt::Key_Escape);
            } else {
                for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                    if (button->text() == "Cancel") button->click();
                }
            }
        });
        ASSERT_TRUE(waitForLocation("/home")) << (escape ? "escape" : "cancel");
    }
}

TEST_F(PdfReaderFlowTest, ReadingKeysWorkWithoutAClickFirst) {
    window->activateWindow();
    PdfReaderPage* page = open(QVariant::fromValue(fixture("text.pdf")));
    ASSERT_TRUE(waitReady(page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == page->viewer(); }, 2000));
    const double zoom = page->viewer()->zoom();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(page->viewer()->zoom(), zoom);

    // And again once the go-to-page dialog has closed.
    QTest::mouseClick(page->pageBar()->pageButton(), Qt::LeftButton);
    auto* goTo = window->findChild<GoToPageDialog*>();
    ASSERT_NE(goTo, nullptr);
    inEventLoop([goTo] { QTest::keyClick(goTo, Qt::Key_Escape); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == page->viewer(); }, 2000));
}

// The field takes the title's place and keeps room to type in every language, with the counter
// shown whole beside it.
TEST_F(PdfReaderFlowTest, SearchFieldKeepsItsRoomInEveryLanguage) {
    for (const char* language : {"en", "hi", "es", "fr", "de"}) {
        AppLocalizations::setCurrent(QString::fromLatin1(language));
        PdfReaderPage* page = open(QVariant::fromValue(fixture("text.pdf")));
        ASSERT_TRUE(waitReady(page));
        QTest::mouseClick(page->actions()->button("openSearch"), Qt::LeftButton);
        page->search()->searcher().setDebounceInterval(0);
        QTest::keyClicks(page->searchField(), "zzzz");
        const QString none = AppLocalizations::of().noMatchesFound();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->actions()->matchCounterText() == none; }, 5000)) << language;
        QCoreApplication::processEvents();
        EXPECT_GE(page->searchField()->width(), 200) << language;
        auto* counter = page->actions()->findChild<QLabel*>("matchCounter");
        ASSERT_NE(counter, nullptr);
        EXPECT_GE(counter->width(), counter->fontMetrics().horizontalAdvance(none)) << language;
        const auto inWindow = [this](QWidget* widget) { return QRect(widget->mapTo(window.get(), QPoint()), widget->size()); };
        EXPECT_FALSE(inWindow(page->searchField()).intersects(inWindow(counter))) << language;
        AppRouter::router().pop();
        ASSERT_TRUE(waitForLocation("/home"));
    }
    AppLocalizations::setCurrent("en");
}

// Going back while a web PDF downloads: nothing reaches the closed screen, no file stays.
TEST_F(PdfReaderFlowTest, LeavingDuringADownloadStopsItCleanly) {
    pdf_tests::HttpServer server;
    const QByteArray pdf = pdf_tests::readFile(pdf_tests::fixture("text.pdf")) + QByteArray(400000, '\n');
    server.route("/slow.pdf", {200, pdf, {}, true, true});
    PdfReaderPage* page = open(QVariant(server.url("/slow.pdf")));
    ASSERT_NE(page, nullptr);
    auto* loading = page->findChild<QLabel*>("readerLoadingText");
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loading->text().contains("KB"); }, 3000)) << loading->text().toStdString();
    AppRouter::router().pop();
    ASSERT_TRUE(waitForLocation("/home"));
    QTest::qWait(400);  // the rest of the body would have arrived by now
    EXPECT_TRUE(QDir(AppFolders::current().temp).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace pdf_reader_tests
