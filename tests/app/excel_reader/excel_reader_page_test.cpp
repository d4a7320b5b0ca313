// The spreadsheet reader as a user meets it: opened from the "/reader" route in the running
// program, sheet tabs, search across sheets and the states of a download.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include <qcoro/qcorotimer.h>

#include "../shell/shell_fixture.h"
#include "core/navigation/navigator.h"
#include "core/storage/settings_keys.h"
#include "features/reader/excel/excel_grid_view.h"
#include "features/reader/excel/excel_reader_bloc.h"
#include "features/reader/excel/excel_reader_page.h"
#include "features/reader/frame/reader_app_bar_actions.h"
#include "features/reader/frame/reader_body_state.h"
#include "features/reader/frame/reader_frame.h"
#include "features/reader/frame/reader_search_bar.h"

namespace excel_reader_tests {
namespace {

class ExcelReaderPageTest : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        sl.get<boxstore::Box>()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
        sl.get<boxstore::Box>()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
        startApp();
        ASSERT_TRUE(waitForLocation("/home"));
    }

    DocumentEntity document(const QString& path) {
        DocumentEntity entity;
        entity.id = entity.path = path;
        entity.name = QFileInfo(path).fileName();
        entity.type = DocumentType::excel;
        entity.extension = QFileInfo(path).suffix().toLower();
        return entity;
    }

    DocumentEntity fixture(const char* name) {
        const QString target = AppFolders::current().documents + "/" + name;
        QDir().mkpath(AppFolders::current().documents);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/sheets/") + name, target));
        return document(target);
    }

    ExcelReaderPage* open(const DocumentEntity& entity) {
        AppRouter::router().push("/reader", QVariant::fromValue(entity));
        auto* page = qobject_cast<ExcelReaderPage*>(AppRouter::router().rootNavigator()->top());
        EXPECT_NE(page, nullptr);
        return page;
    }

    static bool waitShown(ExcelReaderPage* page) {
        return QTest::qWaitFor([&] { return page->frame()->body()->shown() != ReaderBodyState::Shown::loading; }, 10000);
    }

    static void type(ExcelReaderPage* page, const QString& text) {
        QLineEdit* field = page->frame()->searchBar()->field();
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    static void click(ExcelReaderPage* page, const char* name) {
        QToolButton* button = page->frame()->actions()->button(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

}  // namespace

TEST_F(ExcelReaderPageTest, SearchMovesAcrossSheetsAndTheTabsFollow) {
    ExcelReaderPage* page = open(fixture("styled.xlsx"));
    ASSERT_TRUE(waitShown(page));
    ASSERT_EQ(page->frame()->body()->shown(), ReaderBodyState::Shown::content);
    EXPECT_EQ(page->frame()->searchBar()->titleLabel()->text(), "styled.xlsx");
    QTabBar* tabs = page->tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Data");
    EXPECT_EQ(tabs->tabText(2), "Third");
    EXPECT_TRUE(tabs->isVisible());
    ASSERT_NE(page->gridAt(0), nullptr);
    EXPECT_EQ(page->gridAt(0)->table()->model()->index(1, 2).data().toString(), "12.5%");
    // 16 units of space around the table.
    ExcelGridView* grid = page->gridAt(0);
    const QPoint tableCorner = grid->table()->mapTo(grid, QPoint(0, 0));
    EXPECT_EQ(tableCorner, QPoint(16, 16));
    EXPECT_EQ(grid->width() - (tableCorner.x() + grid->table()->width()), 16);

    QTest::keySequence(page, QKeySequence::Find);
    ASSERT_TRUE(page->frame()->searchBar()->field()->isVisible());
    type(page, "alpha");
    EXPECT_EQ(page->frame()->actions()->matchCounterText(), "1 of 2");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(page->gridAt(0)->activeCell(), std::make_pair(1, 0));

    click(page, "nextMatch");
    EXPECT_EQ(page->frame()->actions()->matchCounterText(), "2 of 2");
    EXPECT_EQ(tabs->currentIndex(), 2);
    ASSERT_NE(page->gridAt(2), nullptr);
    EXPECT_EQ(page->gridAt(2)->activeCell(), std::make_pair(2, 1));
    EXPECT_FALSE(page->gridAt(0)->activeCell());

    // A tab chosen by hand keeps the match.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(page->bloc().success()->currentSheetIndex, 1);
    EXPECT_EQ(page->frame()->actions()->matchCounterText(), "2 of 2");
    EXPECT_EQ(page->emptyText(), "");
    click(page, "nextMatch");
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Back while searching closes the search only.
    EXPECT_TRUE(page->handleBack());
    EXPECT_FALSE(page->bloc().success()->isSearching);
    EXPECT_EQ(page->bloc().success()->totalMatches(), 0);
    EXPECT_EQ(AppRouter::router().rootNavigator()->top(), page);
}

TEST_F(ExcelReaderPageTest, ZoomKeysWorkWithoutAClickFirst) {
    window->activateWindow();
    ExcelReaderPage* page = open(fixture("styled.xlsx"));
    ASSERT_TRUE(waitShown(page));
    ASSERT_NE(page->gridAt(0), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == page->gridAt(0)->table(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(page->gridAt(0)->zoom(), 1.0);
}

TEST_F(ExcelReaderPageTest, EmptyFilesSayWhy) {
    QDir().mkpath(AppFolders::current().documents);
    const QString csvPath = AppFolders::current().documents + "/empty.csv";
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.close();
    ExcelReaderPage* page = open(document(csvPath));
    ASSERT_TRUE(waitShown(page));
    EXPECT_EQ(page->emptyText(), "Sheet is empty.");
    EXPECT_FALSE(page->tabs()->isVisible());

    AppRouter::router().pop();
    ExcelReaderPage* workbook = open(fixture("no-sheets.xlsx"));
    ASSERT_TRUE(waitShown(workbook));
    EXPECT_EQ(workbook->emptyText(), "The workbook is empty.");
    EXPECT_FALSE(workbook->tabs()->isVisible());
}

TEST_F(ExcelReaderPageTest, AFarAwayCellOpensAndIsFound) {
    ExcelReaderPage* page = open(fixture("far.xlsx"));
    ASSERT_TRUE(waitShown(page));
    QTableView* table = page->gridAt(0)->table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->rowCount(), 1048576);
    EXPECT_EQ(table->model()->columnCount(), 16384);
    QTest::keySequence(page, QKeySequence::Find);
    type(page, "far");
    EXPECT_EQ(page->frame()->actions()->matchCounterText(), "1 of 1");
    // Brought into view: the cell is on screen.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QRect cell = table->visualRect(table->model()->index(1048575, 16383));
        return cell.isValid() && table->viewport()->rect().intersects(cell);
    }, 3000));
}

TEST_F(ExcelReaderPageTest, ShowsDownloadProgressAndFailures) {
    std::function<void(qint64, qint64)> progress;
    bool release = false;
    ExcelWebResolver resolver = [&](const QString&, const AppLocalizations&,
                                    std::function<void(qint64, qint64)> onProgress,
                                    QPointer<QObject>) -> QCoro::Task<ExcelWebResolution> {
        progress = onProgress;
        while (!release) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return ExcelWebResolution{false, std::nullopt, QString(), QStringLiteral("No connection"), std::nullopt, false};
    };
    ReaderTarget target;
    target.kind = ReaderKind::excel;
    target.url = QStringLiteral("https://example.com/book.xlsx");
    auto* page = new ExcelReaderPage(target, std::make_shared<ExcelReaderBloc>(resolver));
    std::unique_ptr<ExcelReaderPage> owner(page);
    page->resize(665, 800);
    page->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(progress); }, 3000));
    EXPECT_EQ(page->frame()->body()->loadingText(), "Downloading Excel document...");
    progress(30, 40);
    EXPECT_EQ(page->frame()->body()->loadingText(), "Downloading Excel document (75%)...");
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->frame()->body()->shown() == ReaderBodyState::Shown::failure; }, 3000));
    EXPECT_EQ(page->frame()->body()->failureMessage(), "No connection");
    EXPECT_EQ(page->frame()->body()->failureButton()->text(), "Retry");
}

TEST_F(ExcelReaderPageTest, ASearchGivenOnOpeningSelectsItsCellOrTheFirstMatch) {
    struct Case {
        ContentLocation at;
        int tab;
        std::pair<int, int> cell;
        const char* counter;
    };
    // "alpha" is in Data!A2 and Third!B3.
    const Case cases[] = {
        {{.sheet = 2, .row = 2, .column = 1}, 2, {2, 1}, "2 of 2"},
        {{.sheet = 0, .row = 1, .column = 0}, 0, {1, 0}, "1 of 2"},
        {{}, 0, {1, 0}, "1 of 2"},                                     // no cell given
        {{.sheet = 1, .row = 9, .column = 9}, 0, {1, 0}, "1 of 2"},  // no longer there
    };
    for (const Case& c : cases) {
        QVariantMap extra;
        extra.insert("document", QVariant::fromValue(fixture("styled.xlsx")));
        extra.insert("initialSearch", QVariant::fromValue(ReaderSearchRequest{"alpha", c.at}));
        AppRouter::router().push("/reader", extra);
        auto* page = qobject_cast<ExcelReaderPage*>(AppRouter::router().rootNavigator()->top());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitShown(page));
        QCoreApplication::processEvents();
        QLineEdit* field = page->frame()->searchBar()->field();
        EXPECT_TRUE(field->isVisible());
        EXPECT_EQ(field->text(), "alpha");
        EXPECT_EQ(page->frame()->actions()->matchCounterText(), c.counter) << c.tab;
        EXPECT_EQ(page->tabs()->currentIndex(), c.tab);
        ASSERT_NE(page->gridAt(c.tab), nullptr);
        EXPECT_EQ(page->gridAt(c.tab)->activeCell(), c.cell);
        page->frame()->leave();
        ASSERT_TRUE(waitForLocation("/home"));
    }
}

}  // namespace excel_reader_tests
