// The Word reader: its state holder's rules, and the screen driven as a user does.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/shell/shell_fixture.h"
#include "app/settings/settings_test_support.h"
#include "core/services/share_service.h"
#include "core/storage/settings_keys.h"
#include "features/reader/frame/reader_app_bar_actions.h"
#include "features/reader/frame/reader_body_state.h"
#include "features/reader/frame/reader_frame.h"
#include "features/reader/frame/reader_search_bar.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/word/presentation/docx_search_controller.h"
#include "features/reader/word/presentation/docx_view.h"
#include "features/reader/word/presentation/word_reader_bloc.h"
#include "features/reader/word/engine/word_document.h"
#include "features/reader/word/presentation/word_reader_page.h"

namespace word_reader_tests {
namespace {

QString fixture(const char* name) { return QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/docx/") + name; }

template <typename T>
const T* as(const WordReaderBloc& bloc) {
    return std::get_if<T>(&bloc.state());
}

}  // namespace

TEST(WordReaderBloc, LegacyDocFilesAreRefusedWithoutBeingRead) {
    for (const char* path : {"/nowhere/report.doc", "/nowhere/REPORT.DOC"}) {
        WordReaderBloc bloc;
        bloc.add(WordReaderLoadRequested{path, false, nullptr});
        const auto* unsupported = as<WordReaderUnsupportedFormat>(bloc);
        ASSERT_NE(unsupported, nullptr) << path;
        EXPECT_EQ(unsupported->document.extension, "doc");
        EXPECT_EQ(unsupported->document.size, 0) << "the file is not looked at";
    }
}

TEST(WordReaderBloc, MissingFilesFailWithoutRetryAndFilesOnDiskSucceed) {
    WordReaderBloc missing;
    missing.add(WordReaderLoadRequested{"/nowhere/a.docx", false, nullptr});
    ASSERT_NE(as<WordReaderFailure>(missing), nullptr);
    EXPECT_EQ(as<WordReaderFailure>(missing)->message, "File not found");
    EXPECT_FALSE(as<WordReaderFailure>(missing)->canRetry);

    WordReaderBloc present;
    present.add(WordReaderLoadRequested{"  " + fixture("styles.docx") + " ", false, nullptr});
    const auto* success = as<WordReaderSuccess>(present);
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->document.name, "styles.docx");
    EXPECT_EQ(success->document.extension, "docx");
    EXPECT_GT(success->document.size, 0);
    EXPECT_FALSE(success->isFromUrl);
}

TEST(WordReaderBloc, DownloadsReportProgressAndTheirFileIsDeletedOnClose) {
    QTemporaryDir dir;
    const QString downloaded = dir.filePath("velmora-1-abc.docx");
    QFile::copy(fixture("styles.docx"), downloaded);
    WordReaderBloc::Progress progress;
    std::function<void(WordReaderBloc::Resolution)> finish;
    WordReaderBloc bloc([&](const QString&, const AppLocalizations*, WordReaderBloc::Progress p, QPointer<QObject>,
                            std::function<void(WordReaderBloc::Resolution)> done) {
        progress = std::move(p);
        finish = std::move(done);
    });
    bloc.add(WordReaderLoadRequested{"https://example.com/files/Minutes", true, nullptr});
    EXPECT_EQ(bloc.state(), WordReaderState(WordReaderLoading{0, 0}));
    progress(50'000, 200'000);
    EXPECT_EQ(bloc.state(), WordReaderState(WordReaderLoading{50'000, 200'000}));
    EXPECT_EQ(ReaderBodyState::downloadPercent(50'000, 200'000), 25);
    finish({true, downloaded, "Minutes.docx", QString(), false});
    const auto* success = as<WordReaderSuccess>(bloc);
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE(success->isFromUrl);
    EXPECT_EQ(success->document.id, "https://example.com/files/Minutes");
    // Progress after the download is dropped.
    progress(1, 2);
    EXPECT_NE(as<WordReaderSuccess>(bloc), nullptr);
    bloc.close();
    EXPECT_FALSE(QFile::exists(downloaded));
}

// Leaving the screen, or loading again, stops the running download; a file it still brings is deleted.
TEST(WordReaderBloc, ClosingOrReloadingStopsTheRunningDownload) {
    QTemporaryDir dir;
    QList<QPointer<QObject>> contexts;
    QList<std::function<void(WordReaderBloc::Resolution)>> finishes;
    WordReaderBloc bloc([&](const QString&, const AppLocalizations*, WordReaderBloc::Progress, QPointer<QObject> context,
                            std::function<void(WordReaderBloc::Resolution)> done) {
        contexts.append(context);
        finishes.append(std::move(done));
    });
    bloc.add(WordReaderLoadRequested{"https://example.com/a.docx", true, nullptr});
    bloc.add(WordReaderLoadRequested{"https://example.com/b.docx", true, nullptr});
    ASSERT_EQ(contexts.size(), 2);
    EXPECT_TRUE(contexts[0].isNull());
    EXPECT_FALSE(contexts[1].isNull());
    const QString late = dir.filePath("late.docx");
    QFile::copy(fixture("styles.docx"), late);
    finishes[0]({true, late, "a.docx", QString(), false});
    EXPECT_EQ(bloc.state(), WordReaderState(WordReaderLoading{0, 0}));  // the first outcome is dropped
    EXPECT_FALSE(QFile::exists(late));

    bloc.close();
    EXPECT_TRUE(contexts[1].isNull());
    QFile::copy(fixture("styles.docx"), late);
    finishes[1]({true, late, "b.docx", QString(), false});
    EXPECT_FALSE(QFile::exists(late));
}

TEST(WordReaderBloc, NamesOfWebAddresses) {
    struct Row {
        const char* url;
        const char* name;
        const char* extension;
    };
    for (const Row& row : {Row{"https://example.com/a/Minutes", "Minutes.docx", "docx"},
                           Row{"https://example.com/notes.DOC", "notes.DOC", "doc"},
                           Row{"https://docs.google.com/document/d/x/edit", "document.docx", "docx"},
                           Row{"https://example.com", "document.docx", "docx"}}) {
        const DocumentEntity document = WordReaderBloc::documentFromUrl(row.url);
        EXPECT_EQ(document.name, row.name) << row.url;
        EXPECT_EQ(document.extension, row.extension) << row.url;
    }
}

TEST(WordReaderBloc, SearchEventsFollowTheRules) {
    WordReaderBloc bloc;
    bloc.add(WordReaderSearchToggled{});
    EXPECT_EQ(bloc.state(), WordReaderState(WordReaderInitial{})) << "nothing happens before a document";
    bloc.add(WordReaderLoadRequested{fixture("styles.docx"), false, nullptr});
    bloc.add(WordReaderSearchToggled{});
    bloc.add(WordReaderSearchQueryChanged{"the"});
    bloc.add(WordReaderSearchMatchUpdated{0, 2});
    auto s = *as<WordReaderSuccess>(bloc);
    EXPECT_TRUE(s.isSearching);
    EXPECT_EQ(s.searchQuery, "the");
    EXPECT_EQ(s.totalMatches, 2);
    bloc.add(WordReaderSearchCleared{});
    EXPECT_EQ(as<WordReaderSuccess>(bloc)->searchQuery, "");
    EXPECT_EQ(as<WordReaderSuccess>(bloc)->totalMatches, 0);
    bloc.add(WordReaderSearchToggled{});
    EXPECT_FALSE(as<WordReaderSuccess>(bloc)->isSearching);
}

TEST(DocxSearchController, FindsOverlappingLowerCasedMatchesAndWraps) {
    DocxSearchController controller;
    controller.setBlocks({"The theme", "nothing", "aaa"});
    int notifications = 0;
    Subscription s = controller.addListener([&] { ++notifications; });
    controller.search("the");
    EXPECT_EQ(controller.matches().size(), 2);
    EXPECT_EQ(controller.currentIndex(), 0);
    controller.nextMatch();
    controller.nextMatch();
    EXPECT_EQ(controller.currentIndex(), 0);
    controller.previousMatch();
    EXPECT_EQ(controller.currentIndex(), 1);
    controller.search("aa");
    EXPECT_EQ(controller.matches().size(), 2) << "an occurrence may start inside the one before";
    controller.search("zz");
    EXPECT_EQ(controller.currentIndex(), -1);
    controller.nextMatch();
    EXPECT_EQ(controller.currentIndex(), -1);
    controller.clear();
    EXPECT_TRUE(controller.matches().isEmpty());
    EXPECT_EQ(notifications, 7);
}

TEST(DocxSearchController, ParagraphsAddedLaterAreSearchedToo) {
    DocxSearchController controller;
    controller.setBlocks({"nothing here"});
    int notifications = 0;
    Subscription s = controller.addListener([&] { ++notifications; });
    controller.search("note");
    EXPECT_EQ(controller.currentIndex(), -1);
    const int searched = controller.choice();
    controller.appendBlocks({"still nothing"});
    EXPECT_EQ(notifications, 1) << "nothing found, nothing told";
    controller.appendBlocks({"a note", "another note"});
    ASSERT_EQ(controller.matches().size(), 2);
    EXPECT_EQ(controller.matches().at(0).block, 2);
    EXPECT_EQ(controller.matches().at(1).block, 3);
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_NE(controller.choice(), searched) << "the first match found is chosen";
    controller.nextMatch();
    const int chosen = controller.choice();
    controller.appendBlocks({"last note"});
    EXPECT_EQ(controller.matches().size(), 3);
    EXPECT_EQ(controller.currentIndex(), 1) << "the current match stays";
    EXPECT_EQ(controller.choice(), chosen);
    EXPECT_EQ(controller.blockCount(), 5);
}

class WordReaderPageTest : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        sl.get<boxstore::Box>()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
        sl.get<boxstore::Box>()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
        sl.registerLazySingleton<ShareSheet>([s = shareSheet] { return s; });
        startApp();
        ASSERT_TRUE(waitForLocation("/home"));
    }

    WordReaderPage* open(const QString& path) {
        DocumentEntity document;
        document.id = document.path = path;
        document.name = path.section('/', -1);
        document.type = DocumentType::word;
        document.extension = QStringLiteral("docx");
        AppRouter::router().push(QStringLiteral("/reader"), QVariant::fromValue(document));
        return dynamic_cast<WordReaderPage*>(AppRouter::router().rootNavigator()->top());
    }

    static bool waitLoaded(WordReaderPage* page) {
        return QTest::qWaitFor([page] { return page->view() && page->view()->shown() != DocxView::Shown::loading; }, 10000);
    }
    static QToolButton* button(WordReaderPage* page, const char* name) {
        return page->actions()->button(QString::fromLatin1(name));
    }

    std::shared_ptr<settings_tests::FakeShareSheet> shareSheet = std::make_shared<settings_tests::FakeShareSheet>();
};

TEST_F(WordReaderPageTest, ShowsPagesAndSearchesThem) {
    QTemporaryDir dir;
    // "The theme" as the only text.
    ASSERT_TRUE(QFile::copy(fixture("theme.docx"), dir.filePath("theme.docx")));
    WordReaderPage* page = open(dir.filePath("theme.docx"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitLoaded(page));
    EXPECT_EQ(page->view()->shown(), DocxView::Shown::pages);
    EXPECT_EQ(page->view()->viewer()->pageCount(), 1);
    // The actions in their order, the bookmark with them for a file on disk.
    for (const char* name : {"openSearch", "pinToggle", "bookmarkToggle", "shareDocument"}) {
        ASSERT_NE(button(page, name), nullptr) << name;
        EXPECT_TRUE(button(page, name)->isVisible()) << name;
    }
    EXPECT_LT(button(page, "openSearch")->x(), button(page, "pinToggle")->x());
    EXPECT_LT(button(page, "pinToggle")->x(), button(page, "bookmarkToggle")->x());
    EXPECT_LT(button(page, "bookmarkToggle")->x(), button(page, "shareDocument")->x());

    QTest::mouseClick(button(page, "openSearch"), Qt::LeftButton);
    QLineEdit* field = page->searchField();
    ASSERT_TRUE(field->isVisible());
    QTest::keyClicks(field, "the");
    EXPECT_EQ(page->actions()->matchCounterText(), "1 of 2");
    EXPECT_EQ(page->view()->highlightedCount(), 2);
    QTest::mouseClick(button(page, "nextMatch"), Qt::LeftButton);
    EXPECT_EQ(page->actions()->matchCounterText(), "2 of 2");
    QTest::mouseClick(button(page, "nextMatch"), Qt::LeftButton);
    EXPECT_EQ(page->actions()->matchCounterText(), "1 of 2");
    QTest::keyClicks(field, "zz");
    EXPECT_EQ(page->actions()->matchCounterText(), "No matches found");
    EXPECT_FALSE(button(page, "nextMatch")->isEnabled());

    // Back closes the search first, then leaves.
    QTest::keyClick(app, Qt::Key_Escape);
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(page->view()->highlightedCount(), 0);
    QTest::keyClick(app, Qt::Key_Escape);
    EXPECT_EQ(AppRouter::router().location(), "/home");
}

TEST_F(WordReaderPageTest, ReadingKeysWorkWithoutAClickFirst) {
    window->activateWindow();
    WordReaderPage* page = open(fixture("styles.docx"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitLoaded(page));
    PdfViewer* viewer = page->view()->viewer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == viewer; }, 2000));
    const double zoom = viewer->zoom();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(viewer->zoom(), zoom);
}

TEST_F(WordReaderPageTest, PageOneShowsBeforeTheLayoutEndsAndSearchReachesLaterPages) {
    QTemporaryDir dir;
    // Forty paragraphs "Paragraph i of a document ..." over several pages, a break, one more.
    const QString path = dir.filePath("pages.docx");
    ASSERT_TRUE(QFile::copy(fixture("pages.docx"), path));
    WordReaderPage* page = open(path);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->view(), nullptr);
    DocxView* view = page->view();
    // The rest of the layout is held as the document arrives, so page 1 is all there is.
    QObject::connect(view, &DocxView::loaded, view, [view] {
        if (view->document()) view->document()->jobs().holdFrom(DocumentJobPriority::background);
    });
    int added = 0;
    QObject::connect(view, &DocxView::pagesAdded, view, [&added] { ++added; });
    ASSERT_TRUE(waitLoaded(page));
    ASSERT_EQ(view->shown(), DocxView::Shown::pages);
    PdfViewer* viewer = view->viewer();
    EXPECT_FALSE(view->document()->pageCountFinal());
    EXPECT_EQ(viewer->pageCount(), view->document()->pageCount());
    EXPECT_EQ(viewer->pageCount(), 1);
    // Page 1 is drawn (not a blank sheet) while the layout waits.
    auto inkOnPageOne = [viewer] {
        const QImage shot = viewer->viewport()->grab().toImage();
        const QRect area = viewer->drawnPageRect(0).toRect().intersected(shot.rect());
        int ink = 0;
        for (int y = area.top(); y < area.bottom(); y += 2) {
            for (int x = area.left(); x < area.right(); x += 2) ink += qGray(shot.pixel(x, y)) < 128;
        }
        return ink;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return inkOnPageOne() > 20; }, 5000));
    EXPECT_EQ(view->shown(), DocxView::Shown::pages);

    // A search while the layout waits finds what is laid out: not the last paragraphs yet.
    QTest::mouseClick(button(page, "openSearch"), Qt::LeftButton);
    QTest::keyClicks(page->searchField(), "after the break");
    EXPECT_EQ(page->actions()->matchCounterText(), "No matches found");
    EXPECT_EQ(added, 0);

    view->document()->jobs().holdFrom(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->document()->pageCountFinal() && added > 0; }, 10000));
    QTest::qWait(50);
    const int pages = view->document()->pageCount();
    EXPECT_GT(pages, 2);
    EXPECT_EQ(viewer->pageCount(), pages);
    // The match on the last page is found, highlighted and brought into view.
    EXPECT_EQ(page->actions()->matchCounterText(), "1 of 1");
    EXPECT_EQ(view->highlightedCount(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer->currentPageNumber() == pages; }, 3000))
        << viewer->currentPageNumber().value_or(0) << " of " << pages;
}

TEST_F(WordReaderPageTest, DamagedAndEmptyFilesAreShownByTheRendererWithTheActionsKept) {
    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.docx");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a zip at all");
    }
    WordReaderPage* page = open(damaged);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitLoaded(page));
    EXPECT_EQ(page->view()->shown(), DocxView::Shown::error);
    EXPECT_FALSE(page->view()->errorText().isEmpty());
    EXPECT_NE(std::get_if<WordReaderSuccess>(&page->bloc().state()), nullptr);
    EXPECT_TRUE(button(page, "shareDocument")->isVisible());
    QTest::keyClick(app, Qt::Key_Escape);

    page = open(fixture("empty.docx"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitLoaded(page));
    EXPECT_EQ(page->view()->shown(), DocxView::Shown::empty);
}

TEST_F(WordReaderPageTest, MissingAndLegacyFilesShowTheirScreens) {
    WordReaderPage* page = open("/nowhere/gone.docx");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->frame()->body()->shown(), ReaderBodyState::Shown::failure);
    EXPECT_EQ(page->frame()->body()->failureMessage(), "File not found");
    EXPECT_EQ(page->frame()->body()->failureButton()->text(), "Go Back");
    QTest::mouseClick(page->frame()->body()->failureButton(), Qt::LeftButton);
    EXPECT_EQ(AppRouter::router().location(), "/home");

    page = open("/nowhere/old.DOC");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->frame()->body()->shown(), ReaderBodyState::Shown::unsupported);
}

TEST_F(WordReaderPageTest, ASearchGivenOnOpeningShowsTheMatchInItsBlockOrTheFirst) {
    QTemporaryDir dir;
    // Forty paragraphs "Paragraph i of a document ..." over several pages.
    const QString path = dir.filePath("pages.docx");
    ASSERT_TRUE(QFile::copy(fixture("pages.docx"), path));
    WordReaderPage* plain = open(path);
    ASSERT_TRUE(waitLoaded(plain));
    ASSERT_TRUE(QTest::qWaitFor([&] { return plain->view()->document()->pageCountFinal(); }, 10000));
    const QStringList blocks = plain->view()->document()->blockTexts();
    int block30 = -1;
    for (int i = 0; i < blocks.size() && block30 < 0; ++i) {
        block30 = blocks.at(i).startsWith("Paragraph 30 ") ? i : -1;
    }
    ASSERT_GT(block30, 0) << blocks.mid(0, 5).join('|').toStdString();
    plain->frame()->leave();
    ASSERT_TRUE(waitForLocation("/home"));

    struct Case {
        int block;
        const char* paragraph;
    };
    for (const Case& c : {Case{block30, "Paragraph 30 "}, Case{-1, "Paragraph 0 "}}) {
        DocumentEntity document;
        document.id = document.path = path;
        document.name = "pages.docx";
        document.type = DocumentType::word;
        QVariantMap extra;
        extra.insert("document", QVariant::fromValue(document));
        extra.insert("initialSearch",
                     QVariant::fromValue(ReaderSearchRequest{"document", ContentLocation{.block = c.block}}));
        AppRouter::router().push(QStringLiteral("/reader"), extra);
        auto* page = dynamic_cast<WordReaderPage*>(AppRouter::router().rootNavigator()->top());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitLoaded(page));
        const DocxSearchController& search = page->searchController();
        // The wanted paragraph may be laid out a moment after the first page: it becomes the
        // current match then.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return search.currentIndex() >= 0 &&
                       blocks.at(search.matches().at(search.currentIndex()).block).startsWith(c.paragraph);
            },
            5000));
        ASSERT_GE(search.currentIndex(), 0);
        const int block = search.matches().at(search.currentIndex()).block;
        EXPECT_TRUE(blocks.at(block).startsWith(c.paragraph)) << blocks.at(block).toStdString();
        EXPECT_TRUE(page->searchField()->isVisible());
        EXPECT_EQ(page->searchField()->text(), "document");
        EXPECT_EQ(page->actions()->matchCounterText(),
                  QString("%1 of %2").arg(search.currentIndex() + 1).arg(search.matches().size()));
        // The page holding the match is the one shown.
        const int wanted = c.block < 0 ? 1 : 2;
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->view()->viewer()->currentPageNumber() >= wanted; }, 3000))
            << page->view()->viewer()->currentPageNumber().value_or(0);
        if (c.block < 0) {
            EXPECT_EQ(page->view()->viewer()->currentPageNumber(), 1);
        }
        page->frame()->leave();
        ASSERT_TRUE(waitForLocation("/home"));
    }
}

}  // namespace word_reader_tests
