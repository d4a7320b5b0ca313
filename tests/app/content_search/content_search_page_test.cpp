#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include "app/all_documents/all_documents_fixture.h"
#include "app/content_search/fake_content_search.h"
#include "core/reader/reader_target.h"
#include "core/theme/app_theme.h"
#include "features/documents/presentation/content_search/content_search_panel.h"
#include "l10n/app_localizations.h"

using namespace all_documents_tests;
using content_search_tests::FakeContentSearch;

namespace {

DocumentEntity documentNamed(const QString& name, DocumentType type) {
    DocumentEntity document;
    document.id = document.path = QStringLiteral("/library/") + name;
    document.name = name;
    document.type = type;
    return document;
}

ContentSearchHit hit(const QString& name, DocumentType type, int matches, QList<ContentSnippet> snippets,
                     ContentLocation first) {
    return ContentSearchHit{documentNamed(name, type), matches, std::move(snippets), first};
}

}  // namespace

class ContentSearchPageTest : public AllDocumentsFixture {
protected:
    void SetUp() override {
        AllDocumentsFixture::SetUp();
        sl.registerLazySingleton<LibraryContentSearch>([fake = service] { return fake; });
        service->answers.insert(
            "invoice",
            {hit("March.pdf", DocumentType::pdf, 3,
                 {{"the invoice for March", {{4, 7}}}, {"second invoice line", {{7, 7}}}},
                 {.page = 2}),
             hit("Ledger.xlsx", DocumentType::excel, 1, {{"Invoice 42", {{0, 7}}}},
                 {.sheet = 1, .row = 4, .column = 2})});
    }

    ContentSearchPanel* panel() const { return page->contentPanel(); }
    QStringList shownHits() const {
        QStringList names;
        for (int row = 0; row < panel()->model()->rowCount(); ++row) {
            names.append(panel()->model()->index(row).data().toString());
        }
        return names;
    }
    bool waitForHits(int count) {
        return QTest::qWaitFor([&] { return panel()->isVisible() && panel()->model()->rowCount() == count; },
                               3000);
    }
    // Search mode on and the switch on "Contents", by clicks.
    void openContentsByClicks() {
        click(widget("searchAction"));
        ASSERT_NE(page->searchField(), nullptr);
        auto* contents = widget<QPushButton>("searchModeContents");
        ASSERT_NE(contents, nullptr);
        ASSERT_TRUE(contents->isVisible());
        click(contents);
    }

    std::shared_ptr<FakeContentSearch> service = std::make_shared<FakeContentSearch>();
};

TEST_F(ContentSearchPageTest, TheSwitchSearchesTheTextAndEnterOpensTheChosenDocumentWithTheSearch) {
    addFile("invoice-names.pdf");
    addFile("other.pdf");
    start();
    click(widget("searchAction"));
    // Names by default: the field filters the names as before.
    EXPECT_TRUE(widget<QPushButton>("searchModeNames")->isChecked());
    EXPECT_FALSE(widget<QPushButton>("searchModeContents")->isChecked());
    EXPECT_EQ(widget<QPushButton>("searchModeNames")->text(), "Names");
    EXPECT_EQ(widget<QPushButton>("searchModeContents")->text(), "Contents");
    QTest::keyClicks(page->searchField(), "invoice");
    EXPECT_EQ(shownNames(), QStringList{"invoice-names.pdf"});
    EXPECT_TRUE(service->queries.isEmpty());

    click(widget<QPushButton>("searchModeContents"));
    EXPECT_TRUE(page->isContentMode());
    EXPECT_TRUE(widget<QPushButton>("searchModeContents")->isChecked());
    ASSERT_TRUE(waitForHits(2));
    EXPECT_EQ(shownHits(), (QStringList{"March.pdf", "Ledger.xlsx"}));  // as the service ordered them
    const QModelIndex first = panel()->model()->index(0);
    EXPECT_EQ(first.data(ContentSearchModel::MatchCountRole).toInt(), 3);
    EXPECT_EQ(first.data(ContentSearchModel::SnippetsRole).toStringList(),
              (QStringList{"the invoice for March", "second invoice line"}));
    EXPECT_EQ(first.data(Qt::AccessibleTextRole).toString(),
              "March.pdf, 3 matches, the invoice for March, second invoice line");
    EXPECT_TRUE(panel()->model()->index(1).data(Qt::AccessibleTextRole).toString().contains("1 match,"));
    EXPECT_FALSE(widget<QWidget>("filterChip_all")->isVisible());
    EXPECT_EQ(service->queries, QStringList{"invoice"});

    // Down twice, up once, down again: the second row; Enter opens it.
    ASSERT_TRUE(page->searchField()->hasFocus());
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(page->searchField(), key);
    }
    EXPECT_EQ(panel()->listView()->currentIndex().row(), 1);
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    ASSERT_EQ(opened->size(), 1);
    EXPECT_EQ(opened->at(0).route, "/reader");
    const QVariantMap extra = opened->at(0).extra.toMap();
    EXPECT_EQ(extra.value("document").value<DocumentEntity>().name, "Ledger.xlsx");
    const auto search = extra.value("initialSearch").value<ReaderSearchRequest>();
    EXPECT_EQ(search.query, "invoice");  // as typed: the reader ignores case, as the index does
    EXPECT_EQ(search.at, (ContentLocation{.sheet = 1, .row = 4, .column = 2}));

    // Back to names: the field's text filters the names again.
    click(widget<QPushButton>("searchModeNames"));
    EXPECT_FALSE(page->isContentMode());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(shownNames(), QStringList{"invoice-names.pdf"});
}

TEST_F(ContentSearchPageTest, CtrlShiftFOpensContentsAClickOpensAndEscapeLeaves) {
    addFile("a.pdf");
    start();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(page->searchField(), nullptr);
    EXPECT_TRUE(page->searchField()->hasFocus());
    EXPECT_TRUE(page->isContentMode());
    EXPECT_TRUE(widget<QPushButton>("searchModeContents")->isChecked());
    // An empty query shows nothing special: no rows, no "nothing matches".
    EXPECT_EQ(panel()->model()->rowCount(), 0);
    EXPECT_FALSE(panel()->emptyLabel()->isVisible());

    QTest::keyClicks(page->searchField(), "invoice");
    ASSERT_TRUE(waitForHits(2));
    QListView* list = panel()->listView();

    // Escape leaves the search; the next search starts with names.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(page->searchField(), nullptr);
    EXPECT_FALSE(page->isContentMode());
    EXPECT_FALSE(panel()->isVisible());
    click(widget("searchAction"));
    EXPECT_TRUE(widget<QPushButton>("searchModeNames")->isChecked());
    EXPECT_TRUE(widget<QWidget>("filterChip_all")->isVisible());

    // From the names search too; a click on a row opens its document.
    QTest::keyClick(page->searchField(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(page->isContentMode());
    QTest::keyClicks(page->searchField(), "invoice");
    ASSERT_TRUE(waitForHits(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(panel()->model()->index(0)).center());
    ASSERT_EQ(opened->size(), 1);
    const QVariantMap extra = opened->at(0).extra.toMap();
    EXPECT_EQ(extra.value("document").value<DocumentEntity>().name, "March.pdf");
    EXPECT_EQ(extra.value("initialSearch").value<ReaderSearchRequest>(),
              (ReaderSearchRequest{"invoice", ContentLocation{.page = 2}}));
}

TEST_F(ContentSearchPageTest, TypingWaitsForAPauseAndOnlyTheLatestAnswerIsShown) {
    service->answers.insert("inv", {hit("Stale.pdf", DocumentType::pdf, 1, {{"inv", {{0, 3}}}}, {.page = 0})});
    service->delays.insert("inv", 600);
    start();
    openContentsByClicks();
    QTest::keyClicks(page->searchField(), "inv");
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->queries == QStringList{"inv"}; }, 2000));
    // The slow answer to "inv" comes after "invoice" was asked and answered.
    QTest::keyClicks(page->searchField(), "oice");
    ASSERT_TRUE(waitForHits(2));
    QTest::qWait(800);
    EXPECT_EQ(shownHits(), (QStringList{"March.pdf", "Ledger.xlsx"}));
    EXPECT_EQ(service->queries, (QStringList{"inv", "invoice"}));

    // Nothing matches: the text says so.
    QTest::keyClicks(page->searchField(), "zzz");
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel()->emptyLabel()->isVisible(); }, 2000));
    EXPECT_EQ(panel()->emptyLabel()->text(), "No document contains this text");
    EXPECT_EQ(panel()->model()->rowCount(), 0);
}

TEST_F(ContentSearchPageTest, TheProgressLineFollowsTheIndexAndANewIndexRefreshesTheResults) {
    service->current = {.indexed = 120, .total = 4310, .building = true};
    start();
    openContentsByClicks();
    QLabel* progress = panel()->progressLabel();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->text(), "Indexing 120 of 4,310 documents…");
    QTest::keyClicks(page->searchField(), "invoice");
    ASSERT_TRUE(waitForHits(2));

    // More of the library indexed: the same query is asked again and its new answer shown.
    service->answers["invoice"].append(hit("Late.docx", DocumentType::word, 2, {{"invoice", {{0, 7}}}}, {.block = 5}));
    service->setProgress({.indexed = 2000, .total = 4310, .building = true});
    EXPECT_EQ(progress->text(), "Indexing 2,000 of 4,310 documents…");
    Q_EMIT service->indexChanged();
    Q_EMIT service->indexChanged();  // a burst asks once now and once after the interval
    ASSERT_TRUE(waitForHits(3));
    EXPECT_EQ(shownHits().last(), "Late.docx");
    EXPECT_EQ(page->searchField()->text(), "invoice");

    service->setProgress({.indexed = 4310, .total = 4310, .building = false});
    EXPECT_FALSE(progress->isVisible());

    // German: translated, numbers grouped the German way.
    AppLocalizations::setCurrent("de");
    EXPECT_EQ(AppLocalizations::of().contentSearchIndexing(120, 4310), "Dokumente werden indiziert: 120 von 4.310…");
    EXPECT_EQ(AppLocalizations::of().contentSearchMatchCount(3), "3 Treffer");
    AppLocalizations::setCurrent("en");
}

TEST_F(ContentSearchPageTest, MarkedWordsStayReadableInTheDarkTheme) {
    start();
    openContentsByClicks();
    QTest::keyClicks(page->searchField(), "invoice");
    ASSERT_TRUE(waitForHits(2));
    for (AppTheme::Brightness brightness : {AppTheme::Brightness::dark, AppTheme::Brightness::light}) {
        AppTheme::apply(brightness);
        QCoreApplication::processEvents();
        const ThemeColors& colors = AppTheme::colors();
        // The window as shown: the list is transparent over the page.
        QWidget* viewport = panel()->listView()->viewport();
        const QImage shot =
            window->grab(QRect(viewport->mapTo(window.get(), QPoint(0, 0)), viewport->size())).toImage();
        // The name is drawn in the theme's text colour, which stands out from the page.
        int textPixels = 0;
        int tintPixels = 0;
        const QColor back = shot.pixelColor(shot.width() - 2, shot.height() - 2);
        const QColor tint = QColor::fromRgbF(
            back.redF() * 0.72 + colors.primary.redF() * 0.28,
            back.greenF() * 0.72 + colors.primary.greenF() * 0.28,
            back.blueF() * 0.72 + colors.primary.blueF() * 0.28);
        const auto near = [](QColor a, QColor b, int tolerance) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <=
                   tolerance;
        };
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                textPixels += near(pixel, colors.onSurface, 60) ? 1 : 0;
                tintPixels += near(pixel, tint, 30) ? 1 : 0;
            }
        }
        EXPECT_GT(textPixels, 30) << int(brightness);
        EXPECT_GT(tintPixels, 30) << int(brightness);
        EXPECT_GT(std::abs(colors.onSurface.lightness() - colors.page.lightness()), 100);
    }
}

TEST_F(ContentSearchPageTest, EveryScanHandsTheLibraryToTheIndex) {
    addFile("one.pdf");
    addFile("two.pdf");
    start();
    ASSERT_EQ(service->libraries.size(), 1);
    EXPECT_EQ(namesOf(service->libraries.first()).size(), 2);
    addFile("three.pdf");
    QCoro::waitFor(cubit().loadDocuments());
    ASSERT_EQ(service->libraries.size(), 2);
    EXPECT_EQ(service->libraries.last(), cubit().state().allDocuments);
}

class ContentSearchWithoutServiceTest : public AllDocumentsFixture {};

TEST_F(ContentSearchWithoutServiceTest, WithoutAnIndexTheSwitchIsHiddenAndCtrlShiftFSearchesNames) {
    // Whatever the start-up registered, no index this time.
    sl.registerLazySingleton<LibraryContentSearch>([] { return std::shared_ptr<LibraryContentSearch>(); });
    addFile("alpha.pdf");
    addFile("beta.pdf");
    start();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(page->searchField(), nullptr);
    EXPECT_FALSE(page->isContentMode());
    EXPECT_FALSE(widget<QWidget>("searchModeSwitch")->isVisible());
    QTest::keyClicks(page->searchField(), "alp");
    EXPECT_EQ(shownNames(), QStringList{"alpha.pdf"});
}

// The index ignores accents and case and completes the last word; the readers search the text as
// written, so a result hands them the words its snippet marks, unless the typed words find those
// (then the reader finds every word the index counted).
TEST(ContentSearchReaderQuery, TheMarkedWordsAsTheDocumentWritesThem) {
    const auto hitWith = [](QList<ContentSnippet> snippets) {
        ContentSearchHit hit;
        hit.snippets = std::move(snippets);
        return hit;
    };
    struct Case {
        const char* query;
        QList<ContentSnippet> snippets;
        const char* expected;
    };
    const QList<Case> cases = {
        {"munchen", {{"Ort: München liegt", {{5, 7}}}}, "München"},
        {"invo", {{"the Invoices of May", {{4, 8}}}}, "invo"},
        {"quarter", {{"Quarterly report on the quarter", {{0, 9}, {24, 7}}}}, "quarter"},
        {"resume", {{"my Résumé", {{3, 6}}}}, "Résumé"},
        {"\"new york\"", {{"in New  York today", {{3, 3}, {8, 4}}}}, "new york"},
        {"rent may", {{"rent is due in May", {{0, 4}, {15, 3}}}}, "rent"},
        {"quarter growth", {{"Quarterly growth", {{0, 9}, {10, 6}}}}, "quarter"},
        {"\"a b\" c", {{"no marks here", {}}}, "a b c"},
        {"second", {{"unmarked", {}}, {"a second one", {{2, 6}}}}, "second"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AllDocumentsPage::readerQuery(QString::fromUtf8(c.query), hitWith(c.snippets)),
                  QString::fromUtf8(c.expected))
            << c.query;
    }
}
