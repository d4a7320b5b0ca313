#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "pdf_reader_fixture.h"
#include "app/content_search/fake_content_search.h"
#include "features/reader/pdf/engine/pdf_text_searcher.h"
#include "features/reader/presentation/pdf_reader_search.h"
#include "features/reader/presentation/widgets/go_to_page_dialog.h"
#include "features/reader/frame/reader_app_bar_actions.h"

using pdf_reader_tests::PdfReaderPageTest;

TEST_F(PdfReaderPageTest, ReopensAtTheLastPageReadAndGoToPageChecksItsInput) {
    const DocumentEntity document = fixture("text.pdf");
    PdfReaderPage* page = open(QVariant::fromValue(document));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitReady(page));
    EXPECT_EQ(pageText(page), "1 / 5");
    EXPECT_FALSE(page->pageBar()->previousButton()->isEnabled());
    EXPECT_TRUE(page->pageBar()->nextButton()->isEnabled());

    QTest::mouseClick(page->pageBar()->pageButton(), Qt::LeftButton);
    auto* dialog = window->findChild<GoToPageDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->placeholderText(), "1 – 5");
    struct Row {
        QString input;
        QString error;
    };
    for (const Row& row : {Row{"abc", "Enter a valid page number."}, Row{"0", "Enter a page number from 1 to 5."},
                           Row{"6", "Enter a page number from 1 to 5."}}) {
        dialog->field()->setText(row.input);
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->errorText(), row.error);
    }
    dialog->field()->setText(" 4 ");
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageText(page) == "4 / 5"; }, 3000)) << pageText(page).toStdString();
    EXPECT_TRUE(page->pageBar()->previousButton()->isEnabled());

    QTest::keyClick(app, Qt::Key_Escape);
    ASSERT_TRUE(waitForLocation("/home"));
    page = open(QVariant::fromValue(document));
    ASSERT_TRUE(waitReady(page));
    EXPECT_EQ(page->cubit().ready()->initialPage, 4);
    EXPECT_EQ(page->viewer()->currentPageNumber(), 4);
}

TEST_F(PdfReaderPageTest, AGivenPageWinsOverTheStoredOneAndANoteWinsOverBoth) {
    const DocumentEntity document = fixture("text.pdf");
    PdfReaderPage* page = open(QVariantMap{{"document", QVariant::fromValue(document)}, {"initialPage", 3}});
    ASSERT_TRUE(waitReady(page));
    EXPECT_EQ(page->viewer()->currentPageNumber(), 3);
    AppRouter::router().pop();
    NoteEntity note;
    note.id = "note_1";
    note.pageNumber = 5;
    page = open(QVariantMap{{"document", QVariant::fromValue(document)},
                            {"initialPage", 3},
                            {"initialNote", QVariant::fromValue(note)}});
    ASSERT_TRUE(waitReady(page));
    EXPECT_EQ(page->cubit().ready()->initialPage, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->viewer()->currentPageNumber() == 5; }, 3000));
}

TEST_F(PdfReaderPageTest, PasswordIsAskedAgainWhenWrongAndCancelLeaves) {
    const DocumentEntity document = fixture("password.pdf");
    PdfReaderPage* page = open(QVariant::fromValue(document));
    PdfPasswordDialog* dialog = passwordDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->errorText(), "");
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    EXPECT_EQ(dialog->errorText(), "Please enter a password");
    QTest::keyClicks(dialog->field(), "wrong");
    // The first dialog is deleted when it closes; its successor may take its address.
    const QPointer<PdfPasswordDialog> first = dialog;
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* again = window->findChild<PdfPasswordDialog*>();
        return again != nullptr && (first.isNull() || again != first.data()) && again->isVisible();
    }, 3000));
    dialog = window->findChild<PdfPasswordDialog*>();
    EXPECT_EQ(dialog->errorText(), "Incorrect password. Please try again.");
    QTest::keyClicks(dialog->field(), "secret");
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_TRUE(waitReady(page));

    AppRouter::router().pop();
    open(QVariant::fromValue(document));
    dialog = passwordDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    ASSERT_TRUE(waitForLocation("/home"));
}

TEST_F(PdfReaderPageTest, SearchFindsEveryMatchWrapsAroundAndBackClosesItFirst) {
    PdfReaderPage* page = open(QVariant::fromValue(fixture("text.pdf")));
    ASSERT_TRUE(waitReady(page));
    QTest::mouseClick(page->actions()->button("openSearch"), Qt::LeftButton);
    ASSERT_TRUE(page->searchField()->isVisible());
    page->search()->searcher().setDebounceInterval(0);
    QTest::keyClicks(page->searchField(), "VELmora");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->actions()->matchCounterText() == "1 of 5"; }, 5000))
        << page->actions()->matchCounterText().toStdString();
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(page->actions()->button("nextMatch"), Qt::LeftButton);
    }
    EXPECT_EQ(page->actions()->matchCounterText(), "5 of 5");
    // Where the match lies is worked out off the UI thread; the view follows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->viewer()->currentPageNumber() == 5; }, 5000))
        << page->viewer()->currentPageNumber().value_or(0);
    QTest::mouseClick(page->actions()->button("nextMatch"), Qt::LeftButton);
    EXPECT_EQ(page->actions()->matchCounterText(), "1 of 5");
    QTest::mouseClick(page->actions()->button("previousMatch"), Qt::LeftButton);
    EXPECT_EQ(page->actions()->matchCounterText(), "5 of 5");

    page->searchField()->clear();
    QTest::keyClicks(page->searchField(), "zebra");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->actions()->matchCounterText() == "No matches found"; }, 5000));

    QTest::keyClick(app, Qt::Key_Escape);
    EXPECT_FALSE(page->cubit().ready()->isSearching);
    EXPECT_EQ(AppRouter::router().location(), "/reader");
    QTest::keyClick(app, Qt::Key_Escape);
    ASSERT_TRUE(waitForLocation("/home"));
}

TEST_F(PdfReaderPageTest, BadFilesEndInTheErrorBlock) {
    QFile(AppFolders::current().documents + "/empty.pdf").open(QIODevice::WriteOnly);
    DocumentEntity empty = fixture("text.pdf");
    empty.id = empty.path = AppFolders::current().documents + "/empty.pdf";
    DocumentEntity gone = empty;
    gone.id = gone.path = AppFolders::current().documents + "/gone.pdf";
    for (const DocumentEntity& document : {fixture("damaged.pdf"), fixture("not_a_pdf.pdf"), empty, gone}) {
        PdfReaderPage* page = open(QVariant::fromValue(document));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasLoadError(); }, 3000)) << document.path.toStdString();
        EXPECT_FALSE(page->errorDetail().isEmpty());
        EXPECT_FALSE(page->pageBar()->isVisible());
        QTest::mouseClick(page->findChild<QPushButton*>("readerGoBack"), Qt::LeftButton);
        ASSERT_TRUE(waitForLocation("/home"));
    }
}

// A hand-off replaces the whole screen stack; a dialog drawn over the window must not stay behind
// with the reader's state holder gone.
TEST_F(PdfReaderPageTest, DialogsCloseWhenTheReaderIsReplaced) {
    PdfReaderPage* page = open(QVariant::fromValue(fixture("text.pdf")));
    ASSERT_TRUE(waitReady(page));
    QTest::mouseClick(page->pageBar()->pageButton(), Qt::LeftButton);
    QPointer<GoToPageDialog> goToPage = window->findChild<GoToPageDialog*>();
    ASSERT_NE(goToPage, nullptr);
    AppRouter::router().go("/home");
    EXPECT_TRUE(QTest::qWaitFor([&] { return goToPage == nullptr; }, 3000));

    open(QVariant::fromValue(fixture("password.pdf")));
    QPointer<PdfPasswordDialog> password = passwordDialog();
    ASSERT_NE(password, nullptr);
    AppRouter::router().go("/home");
    EXPECT_TRUE(QTest::qWaitFor([&] { return password == nullptr; }, 3000));
    EXPECT_EQ(AppRouter::router().location(), "/home");
}

TEST_F(PdfReaderPageTest, ASearchGivenOnOpeningShowsTheMatchOnItsPageWithTheSearchOpen) {
    struct Case {
        int atPage;  // 0-based, -1 none
        int shownPage;
        const char* counter;
    };
    // "velmora" is on pages 1, 3 (twice), 4 and 5.
    const Case cases[] = {{3, 4, "4 of 5"}, {2, 3, "2 of 5"}, {1, 1, "1 of 5"}, {-1, 1, "1 of 5"}};
    for (const Case& c : cases) {
        QVariantMap extra;
        extra.insert("document", QVariant::fromValue(fixture("text.pdf")));
        extra.insert("initialSearch",
                     QVariant::fromValue(ReaderSearchRequest{"Velmora", ContentLocation{.page = c.atPage}}));
        PdfReaderPage* page = open(extra);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitReady(page));
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->actions()->matchCounterText() == c.counter; }, 5000))
            << c.atPage << ": " << page->actions()->matchCounterText().toStdString();
        EXPECT_TRUE(page->searchField()->isVisible());
        EXPECT_EQ(page->searchField()->text(), "Velmora");
        EXPECT_TRUE(page->cubit().ready()->isSearching);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->viewer()->currentPageNumber() == c.shownPage; }, 5000))
            << c.atPage << ": page " << page->viewer()->currentPageNumber().value_or(0);
        EXPECT_EQ(pageText(page), QString("%1 / 5").arg(c.shownPage)) << pageText(page).toStdString();
        page->leave();
        ASSERT_TRUE(waitForLocation("/home"));
    }
}

TEST_F(PdfReaderPageTest, TheTextIndexWaitsWhileTheDocumentOpens) {
    auto index = std::make_shared<content_search_tests::FakeContentSearch>();
    sl.registerLazySingleton<LibraryContentSearch>([index] { return index; });
    PdfReaderPage* page = open(QVariant::fromValue(fixture("text.pdf")));
    ASSERT_TRUE(waitReady(page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return index->busyCalls.size() == 2; }, 3000));
    EXPECT_EQ(index->busyCalls, (QList<bool>{true, false}));
    page->leave();
    ASSERT_TRUE(waitForLocation("/home"));
    EXPECT_EQ(index->busyCalls.size(), 2);
}
