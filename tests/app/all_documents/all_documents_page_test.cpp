#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <qcoro/qcorotask.h>

#include "all_documents_fixture.h"
#include "app/widgets/widget_test_support.h"
#include "core/document_views/entry_animation.h"
#include "core/widgets/app_bar.h"
#include "features/documents/presentation/widgets/document_filter_bottom_sheet.h"
#include "core/document_views/pull_to_refresh.h"
#include "features/external/presentation/open_url_dialog.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"

using namespace all_documents_tests;

namespace {

DocumentEntity scanned(const QString& name) {
    for (const DocumentEntity& document : AppStateHolders::of<AllDocumentsCubit>().state().allDocuments) {
        if (document.name == name) {
            return document;
        }
    }
    return {};
}

void pin(const QString& name) {
    QCoro::waitFor(AppStateHolders::of<PinnedDocumentsCubit>().togglePin({scanned(name), QDateTime::currentDateTime()}));
    QCoreApplication::processEvents();
}

}  // namespace

class AllDocumentsPageTest : public AllDocumentsFixture {};

TEST_F(AllDocumentsPageTest, PdfFilterWithASearchShowsMatchingPdfsNewestFirstPinnedFirst) {
    addFile("Invoice-March.pdf", 400);
    addFile("old invoice.pdf", 100);
    addFile("inventory.xlsx", 200);
    addFile("INV-7.pdf", 300);
    addFile("report.pdf", 500);
    addFile("notes.docx", 600);
    start();
    pin("old invoice.pdf");
    EXPECT_EQ(shownNames().first(), "old invoice.pdf");

    click(widget("filterChip_pdf"));
    click(widget("searchAction"));
    QLineEdit* field = page->searchField();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "inv");
    EXPECT_EQ(shownNames(), (QStringList{"old invoice.pdf", "Invoice-March.pdf", "INV-7.pdf"}));
    EXPECT_TRUE(view()->model()->isPinned(0));
    EXPECT_FALSE(view()->model()->isPinned(1));
    EXPECT_TRUE(widget("filterChip_pdf")->isChecked());
    EXPECT_FALSE(widget("filterChip_all")->isChecked());

    // Tapping the selected chip again shows every type; "All" on "All" changes nothing.
    click(widget("filterChip_pdf"));
    EXPECT_EQ(cubit().state().selectedFilter, std::nullopt);
    EXPECT_TRUE(widget("filterChip_all")->isChecked());
    EXPECT_FALSE(widget("filterChip_pdf")->isChecked());
    EXPECT_EQ(shownNames(),
              (QStringList{"old invoice.pdf", "Invoice-March.pdf", "INV-7.pdf", "inventory.xlsx"}));
    click(widget("filterChip_all"));
    EXPECT_TRUE(widget("filterChip_all")->isChecked());
    EXPECT_EQ(shownNames().size(), 4);

    // Closing the search clears the query; opening it again starts empty.
    click(widget<QToolButton>("closeSearchAction"));
    EXPECT_EQ(page->searchField(), nullptr);
    EXPECT_FALSE(cubit().state().isSearching);
    EXPECT_EQ(cubit().state().searchQuery, QString());
    EXPECT_EQ(shownNames().size(), 6);
    EXPECT_EQ(find<AppBar>("appBar")->title(), "All Documents");
    click(widget("searchAction"));
    ASSERT_NE(page->searchField(), nullptr);
    EXPECT_EQ(page->searchField()->text(), QString());
}

TEST_F(AllDocumentsPageTest, CtrlFOpensTheSearchAndEscapeClosesIt) {
    addFile("alpha.pdf");
    addFile("beta.pdf");
    start();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(page->searchField(), nullptr);
    EXPECT_TRUE(page->searchField()->hasFocus());
    QTest::keyClicks(page->searchField(), "alp");
    EXPECT_EQ(shownNames(), QStringList{"alpha.pdf"});

    QTest::keyClick(page->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(cubit().state().isSearching);
    EXPECT_EQ(page->searchField(), nullptr);
    EXPECT_EQ(shownNames().size(), 2);

    // From the list too, while searching.
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(page->searchField(), "alp");
    view()->listView()->setFocus();
    QTest::keyClick(view()->listView(), Qt::Key_Escape);
    EXPECT_FALSE(cubit().state().isSearching);
    EXPECT_EQ(shownNames().size(), 2);
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(AllDocumentsPageTest, AnEmptyDiskShowsNoDocumentsFound) {
    start();
    EXPECT_EQ(page->content(), AllDocumentsPage::Content::empty);
    auto* text = page->findChild<QLabel*>("noDocumentsText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), "No documents found");
    EXPECT_FALSE(page->findChild<QWidget*>("documentsErrorView")->isVisible());

    // A search that matches nothing says the same.
    addFile("alpha.pdf");
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->content() == AllDocumentsPage::Content::documents; }));
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(page->searchField(), "zzz");
    EXPECT_EQ(page->content(), AllDocumentsPage::Content::empty);
    EXPECT_TRUE(text->isVisible());
}

TEST_F(AllDocumentsPageTest, AFailedScanShowsTheErrorUntilRetrySucceeds) {
    addFile("alpha.pdf");
    auto scans = controlScans();
    scans->failing = true;
    start();
    ASSERT_EQ(page->content(), AllDocumentsPage::Content::error);
    auto* text = page->findChild<QLabel*>("documentsErrorText");
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(text->text().startsWith("Failed to load documents:\n"))
        << text->text().toStdString();
    EXPECT_TRUE(text->text().contains("the disk went away"));

    scans->failing = false;
    auto* retry = widget<QPushButton>("retryButton");
    EXPECT_EQ(retry->text(), "Retry");
    click(retry);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->content() == AllDocumentsPage::Content::documents; }));
    EXPECT_EQ(shownNames(), QStringList{"alpha.pdf"});

    // With documents listed, a failed refresh leaves them on screen.
    scans->failing = true;
    QTest::keyClick(window.get(), Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isRefreshing(); }));
    EXPECT_TRUE(cubit().state().error.has_value());
    EXPECT_EQ(page->content(), AllDocumentsPage::Content::documents);
    EXPECT_EQ(shownNames(), QStringList{"alpha.pdf"});
}

TEST_F(AllDocumentsPageTest, ARefreshKeepsTheListAndPicksUpNewFiles) {
    addFile("alpha.pdf", 100);
    auto scans = controlScans();
    start();
    auto* indicator = page->findChild<PullToRefresh*>("pullToRefresh");
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->isVisible());
    const auto finish = [&] {
        scans->held = false;
        return QTest::qWaitFor([&] { return !page->isRefreshing(); });
    };

    addFile("beta.pdf", 200);
    scans->held = true;
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_TRUE(page->isRefreshing());
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(page->content(), AllDocumentsPage::Content::documents)
        << "no progress replaces the list";
    EXPECT_EQ(shownNames(), QStringList{"alpha.pdf"});
    ASSERT_TRUE(finish());
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_EQ(shownNames(), (QStringList{"beta.pdf", "alpha.pdf"}));

    // Turning the wheel up at the top of the list pulls until it refreshes.
    addFile("gamma.pdf", 300);
    scans->held = true;
    QWidget* viewport = view()->listView()->viewport();
    const QPointF at(viewport->width() / 2.0, 20);
    for (int i = 0; i < 4 && !page->isRefreshing(); ++i) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
    }
    EXPECT_TRUE(page->isRefreshing());
    ASSERT_TRUE(finish());
    EXPECT_EQ(shownNames().first(), "gamma.pdf");

    // So does dragging the list down; the release opens nothing.
    addFile("delta.pdf", 400);
    scans->held = true;
    const QPoint from(viewport->width() / 2, 10);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int y = 20; y <= 220; y += 20) {
        const QPointF to(from.x(), y);
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    }
    EXPECT_GT(indicator->pullDistance(), 0);
    EXPECT_FALSE(page->isRefreshing()) << "a drag refreshes on release";
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(from.x(), 220));
    EXPECT_TRUE(page->isRefreshing());
    ASSERT_TRUE(finish());
    EXPECT_EQ(shownNames().first(), "delta.pdf");
    EXPECT_TRUE(opened->isEmpty());
}

TEST_F(AllDocumentsPageTest, TheViewButtonSwitchesAndStoresTheViewMode) {
    addFile("alpha.pdf");
    start();
    auto* button = widget("viewModeButton");
    EXPECT_EQ(view()->viewMode(), ViewMode::list);
    EXPECT_EQ(button->toolTip(), "Switch to Grid View");
    EXPECT_EQ(view()->model()->keyAt(0), "all_list_" + scanned("alpha.pdf").id);

    click(button);
    EXPECT_EQ(view()->viewMode(), ViewMode::grid);
    EXPECT_EQ(button->toolTip(), "Switch to List View");
    EXPECT_EQ(view()->model()->keyAt(0), "all_grid_" + scanned("alpha.pdf").id);
    EXPECT_EQ(sl.get<boxstore::Box>()->get(SettingsKeys::kDocumentsViewMode), boxstore::Value(1));

    // Another list switching the shared setting switches this one at once.
    AppStateHolders::of<PinnedDocumentsCubit>().toggleViewMode();
    QCoreApplication::processEvents();
    EXPECT_EQ(view()->viewMode(), ViewMode::list);
    EXPECT_EQ(sl.get<boxstore::Box>()->get(SettingsKeys::kDocumentsViewMode), boxstore::Value(0));
    EXPECT_EQ(button->toolTip(), "Switch to Grid View");
}

TEST_F(AllDocumentsPageTest, TheSortSheetMarksTheOrderInForceAndSortsByName) {
    addFile("b.pdf", 300);
    addFile("C.pdf", 100);
    addFile("a.pdf", 200);
    start();
    EXPECT_EQ(shownNames(), (QStringList{"b.pdf", "a.pdf", "C.pdf"}));
    click(widget("filtersButton"));
    auto* sheet = window->findChild<DocumentFilterBottomSheet*>();
    ASSERT_NE(sheet, nullptr);
    QStringList labels;
    QStringList checked;
    for (QAbstractButton* row : sheet->rows()) {
        labels << row->text();
        if (row->isChecked())
            checked << row->text();
    }
    EXPECT_EQ(labels, (QStringList{"Date (Newest first)", "Date (Oldest first)", "Name (A-Z)",
                                   "Name (Z-A)", "Size (Largest first)", "Size (Smallest first)"}));
    EXPECT_EQ(checked, QStringList{"Date (Newest first)"});

    click(sheet->rows().at(2));
    EXPECT_EQ(cubit().state().currentSort, SortType::nameAsc);
    EXPECT_EQ(shownNames(), (QStringList{"a.pdf", "b.pdf", "C.pdf"}));
    QPointer<DocumentFilterBottomSheet> closing(sheet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }));

    click(widget("filtersButton"));
    sheet = window->findChild<DocumentFilterBottomSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->rows().at(2)->isChecked());
    EXPECT_FALSE(sheet->rows().at(0)->isChecked());
}

TEST_F(AllDocumentsPageTest, TitleActionsAndOpeningADocument) {
    addFile("alpha.pdf");
    start();
    click(widget<QToolButton>("openUrlAction"));
    auto* dialog = window->findChild<OpenUrlDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();

    click(widget<QToolButton>("pinnedAction"));
    ASSERT_EQ(opened->size(), 1);
    EXPECT_EQ(opened->at(0).route, "/pinned");
    AppRouter::router().back();
    ASSERT_TRUE(waitForLocation("/home"));

    QWidget* viewport = view()->listView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                      view()->itemRect(0).center() - viewport->mapTo(view(), QPoint()));
    ASSERT_EQ(opened->size(), 2);
    EXPECT_EQ(opened->at(1).route, "/reader");
    EXPECT_EQ(opened->at(1).extra.value<DocumentEntity>().name, "alpha.pdf");
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return !AppStateHolders::of<RecentDocumentsCubit>().state().recentDocuments.isEmpty(); }));
}

TEST_F(AllDocumentsPageTest, ChoosingAnotherThemeInTheSettingsRepaintsTheListAndTheGrid) {
    ScopedAppTheme restore(AppTheme::current());
    addFile("alpha.pdf", 30);
    addFile("beta.pdf", 20);
    addFile("gamma.pdf", 10);
    start();
    // As a user does: Settings, the theme box, an entry of its list, back to the documents.
    const auto chooseTheme = [this](int entry) {
        AppRouter::router().go("/settings");
        QCoreApplication::processEvents();
        auto* box = find<QComboBox>("themeModeBox");
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
        // To the top of the list, down to the entry, Return.
        for (int i = 0; i < box->count(); ++i) {
            QTest::keyClick(list, Qt::Key_Up);
        }
        for (int i = 0; i < entry; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
        AppRouter::router().go("/home");
        QCoreApplication::processEvents();
    };
    for (const bool grid : {false, true}) {
        if (grid) {
            click(widget("viewModeButton"));
        }
        for (const auto brightness : {AppTheme::Brightness::dark, AppTheme::Brightness::light}) {
            const bool dark = brightness == AppTheme::Brightness::dark;
            SCOPED_TRACE(testing::Message() << (grid ? "grid" : "list") << (dark ? " dark" : " light"));
            chooseTheme(dark ? 2 : 1);
            ASSERT_EQ(AppTheme::current(), brightness);
            ASSERT_TRUE(waitUntil([this] { return !view()->animation()->isAnimating(); }));
            QWidget* viewport = view()->listView()->viewport();
            const QImage image = viewport->grab().toImage();
            ASSERT_EQ(image.devicePixelRatio(), 1.0);
            const auto inViewport = [&](const QRect& inView) {
                return QRect(viewport->mapFrom(view(), inView.topLeft()), inView.size());
            };
            const QRect item = inViewport(view()->itemRect(1));
            const QPoint gap = grid ? QPoint(inViewport(view()->itemRect(0)).right() + 4,
                                             item.center().y())
                                    : QPoint(item.left() + 2, item.center().y());
            const ThemeColors& colors = AppTheme::colors(brightness);
            expectItemReadable(image, item, gap, grid ? colors.card : colors.page, colors, dark);
        }
    }
}
