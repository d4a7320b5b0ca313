#include "app/collections/collection_page_fixture.h"

#include <QWheelEvent>

#include <qcoro/qcorotask.h>

#include "app/main_screen.h"
#include "app/widgets/bottom_nav_bar.h"
#include "core/widgets/app_bar.h"
#include "features/bookmarks/data/datasources/bookmark_local_data_source.h"
#include "features/bookmarks/data/models/bookmark_model.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"
#include "core/document_views/pull_to_refresh.h"

using collection_tests::CollectionPageFixture;

namespace {

struct EmptyCase {
    const char* route;
    QString (AppLocalizations::*emptyText)() const;
    QString (AppLocalizations::*title)() const;
};

CollectionPageBody* shownBody(QWidget* window) {
    for (auto* body : window->findChildren<CollectionPageBody*>()) {
        if (body->isVisible()) {
            return body;
        }
    }
    return nullptr;
}

}  // namespace

TEST_F(CollectionPageFixture, EachPageShowsItsEmptyStateWithoutAClearAction) {
    const EmptyCase cases[] = {
        {"/recent", &AppLocalizations::noRecentDocuments, &AppLocalizations::recentDocumentsTitle},
        {"/bookmarks", &AppLocalizations::noBookmarksYet, &AppLocalizations::bookmarksTitle},
        {"/pinned", &AppLocalizations::noPinnedDocuments, &AppLocalizations::pinnedDocumentsTitle},
    };
    startAtHome();
    const AppLocalizations& l10n = AppLocalizations::of();
    for (const EmptyCase& c : cases) {
        SCOPED_TRACE(c.route);
        AppRouter::router().go("/home");
        AppRouter::router().push(c.route);
        ASSERT_TRUE(waitForLocation(c.route));
        CollectionPageBody* body = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            body = shownBody(window.get());
            return body != nullptr && body->shown() == CollectionPageBody::Shown::empty;
        }));
        EXPECT_TRUE(body->emptyLabel()->isVisible());
        EXPECT_EQ(body->emptyLabel()->text(), (l10n.*c.emptyText)());
        EXPECT_EQ(body->appBar()->title(), (l10n.*c.title)());
        EXPECT_FALSE(body->clearAllButton()->isVisible());
        EXPECT_TRUE(body->viewModeButton()->isVisible());
        EXPECT_EQ(body->viewModeButton()->toolTip(), l10n.switchToGridView());
    }
    // Only the pinned page sits above the main screen, with a way back.
    auto* pinned = bodyOf<PinnedDocumentsPage>();
    ASSERT_NE(pinned, nullptr);
    ASSERT_TRUE(pinned->appBar()->isBackVisible());
    QTest::mouseClick(pinned->appBar()->backButton(), Qt::LeftButton);
    EXPECT_TRUE(waitForLocation("/home"));
}

TEST_F(CollectionPageFixture, RecentsAreNewestFirstAndClearingAsksFirst) {
    const DocumentEntity a = onDisk("a.pdf");
    const DocumentEntity b = onDisk("b.docx");
    const DocumentEntity c = onDisk("c.xlsx");
    startAtHome();
    RecentDocumentsCubit& recent = AppStateHolders::of<RecentDocumentsCubit>();
    for (const DocumentEntity& document : {a, b, c}) {
        QCoro::waitFor(recent.addRecent(document));
        nextMillisecond();
    }
    AppRouter::router().go("/recent");
    CollectionPageBody* body = bodyOf<RecentDocumentsPage>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->shown(), CollectionPageBody::Shown::documents);
    EXPECT_EQ(shownNames(body), (QStringList{"c.xlsx", "b.docx", "a.pdf"}));
    EXPECT_EQ(body->collectionView()->model()->keyAt(0), "rec_list_" + c.id);

    // Pinning the oldest moves it on top, marked; the others keep their order.
    QCoro::waitFor(AppStateHolders::of<PinnedDocumentsCubit>().togglePin({a, now()}));
    EXPECT_EQ(shownNames(body), (QStringList{"a.pdf", "c.xlsx", "b.docx"}));
    EXPECT_TRUE(body->collectionView()->model()->isPinned(0));
    EXPECT_FALSE(body->collectionView()->model()->isPinned(1));

    ASSERT_TRUE(body->clearAllButton()->isVisible());
    EXPECT_EQ(body->clearAllButton()->toolTip(), "Clear Recent");
    QTest::mouseClick(body->clearAllButton(), Qt::LeftButton);
    AppDialog* dialog = confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), "Clear Recent Documents?");
    EXPECT_EQ(dialog->findChild<QLabel*>("dialogMessage")->text(),
              "This will remove all your recent history. Your actual files will not be deleted.");
    press(dialog, "cancelButton");
    QTest::qWait(20);
    EXPECT_EQ(box(BoxNames::kRecentBox)->length(), 3u) << "cancel keeps the list";
    EXPECT_EQ(shownNames(body).size(), 3);

    QTest::mouseClick(body->clearAllButton(), Qt::LeftButton);
    dialog = confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QPushButton*>("confirmButton")->text(), "Clear");
    press(dialog, "confirmButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return body->shown() == CollectionPageBody::Shown::empty; }));
    EXPECT_EQ(box(BoxNames::kRecentBox)->length(), 0u);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_FALSE(body->clearAllButton()->isVisible());
    EXPECT_TRUE(QFile::exists(a.path) && QFile::exists(b.path) && QFile::exists(c.path));
}

TEST_F(CollectionPageFixture, OpeningARecentDocumentPushesTheReaderAndMovesItOnTop) {
    const DocumentEntity older = onDisk("older.pdf");
    const DocumentEntity newer = onDisk("newer.pdf");
    startAtHome();
    QCoro::waitFor(AppStateHolders::of<RecentDocumentsCubit>().addRecent(older));
    nextMillisecond();
    QCoro::waitFor(AppStateHolders::of<RecentDocumentsCubit>().addRecent(newer));
    AppRouter::router().go("/recent");
    CollectionPageBody* body = bodyOf<RecentDocumentsPage>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(shownNames(body), (QStringList{"newer.pdf", "older.pdf"}));

    nextMillisecond();
    clickRow(body, 1);
    ASSERT_TRUE(waitForLocation("/reader"));
    // The reload after the add looks for the files on a worker.
    ASSERT_TRUE(QTest::qWaitFor([] {
        const auto& shown = AppStateHolders::of<RecentDocumentsCubit>().state().recentDocuments;
        return !shown.isEmpty() && shown.first().document.name == QStringLiteral("older.pdf");
    }));
    const auto& entries = AppStateHolders::of<RecentDocumentsCubit>().state().recentDocuments;
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).document.id, older.id);
    EXPECT_GT(entries.at(0).lastOpenedAt, entries.at(1).lastOpenedAt);

    QTest::keyClick(app, Qt::Key_Escape);
    ASSERT_TRUE(waitForLocation("/recent"));
    EXPECT_EQ(shownNames(body), (QStringList{"older.pdf", "newer.pdf"}));
}

TEST_F(CollectionPageFixture, RemoveAllBookmarksEmptiesTheBox) {
    const DocumentEntity a = onDisk("a.pdf");
    const DocumentEntity b = onDisk("b.pdf");
    startAtHome();
    QCoro::waitFor(AppStateHolders::of<BookmarksCubit>().toggleBookmark({a, now()}));
    nextMillisecond();
    QCoro::waitFor(AppStateHolders::of<BookmarksCubit>().toggleBookmark({b, now()}));
    AppRouter::router().go("/bookmarks");
    CollectionPageBody* body = bodyOf<BookmarksPage>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownNames(body).size() == 2; }));
    EXPECT_EQ(shownNames(body), (QStringList{"b.pdf", "a.pdf"}));
    EXPECT_TRUE(body->collectionView()->model()->isBookmarked(0));
    EXPECT_EQ(body->collectionView()->model()->keyAt(0), "bm_list_" + b.id);

    QTest::mouseClick(body->clearAllButton(), Qt::LeftButton);
    AppDialog* dialog = confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), "Remove All Bookmarks?");
    EXPECT_EQ(dialog->findChild<QPushButton*>("confirmButton")->text(), "Remove All");
    press(dialog, "confirmButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return body->shown() == CollectionPageBody::Shown::empty; }));
    EXPECT_EQ(box(BoxNames::kBookmarkBox)->length(), 0u);
    EXPECT_EQ(body->emptyLabel()->text(), "No bookmarks yet");
}

TEST_F(CollectionPageFixture, BookmarksSetElsewhereShowWhenThePageIsShownAgain) {
    const DocumentEntity a = onDisk("a.pdf");
    const DocumentEntity b = onDisk("b.pdf");
    startAtHome();
    MainScreen* shell = AppRouter::router().mainScreen();
    QTest::mouseClick(shell->bottomBar()->item(2), Qt::LeftButton);
    CollectionPageBody* body = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        body = bodyOf<BookmarksPage>();
        return body != nullptr && body->shown() == CollectionPageBody::Shown::empty;
    }));

    // Written past the shared state holder, as another part of the program may do.
    auto store = sl.get<BookmarkLocalDataSource>();
    store->addBookmark(BookmarkModel::fromEntity({a, now()}));
    QTest::mouseClick(shell->bottomBar()->item(0), Qt::LeftButton);
    QTest::mouseClick(shell->bottomBar()->item(2), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownNames(body) == QStringList{"a.pdf"}; }));

    // Back from a screen above it in its tab.
    shell->tabNavigator(2)->push(new QWidget());
    nextMillisecond();
    store->addBookmark(BookmarkModel::fromEntity({b, now()}));
    shell->tabNavigator(2)->pop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownNames(body) == QStringList{"b.pdf", "a.pdf"}; }));
}

TEST_F(CollectionPageFixture, UnpinAllAsksThenEmptiesThePinnedBox) {
    startAtHome();
    QList<DocumentEntity> documents;
    for (const char* name : {"a.pdf", "b.xlsx", "c.docx"}) {
        documents.append(onDisk(name));
        QCoro::waitFor(AppStateHolders::of<PinnedDocumentsCubit>().togglePin({documents.last(), now()}));
        nextMillisecond();
    }
    AppRouter::router().push("/pinned");
    CollectionPageBody* body = bodyOf<PinnedDocumentsPage>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(shownNames(body), (QStringList{"c.docx", "b.xlsx", "a.pdf"}));
    EXPECT_EQ(body->collectionView()->model()->keyAt(2), "pin_list_" + documents.at(0).id);
    EXPECT_EQ(body->clearAllButton()->toolTip(), "Unpin All");

    QTest::mouseClick(body->clearAllButton(), Qt::LeftButton);
    AppDialog* dialog = confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), "Unpin All Documents");
    EXPECT_EQ(dialog->findChild<QPushButton*>("confirmButton")->text(), "Unpin");
    press(dialog, "confirmButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return body->shown() == CollectionPageBody::Shown::empty; }));
    EXPECT_EQ(box(BoxNames::kPinnedBox)->length(), 0u);
    EXPECT_EQ(body->emptyLabel()->text(), "No pinned documents yet");
}

TEST_F(CollectionPageFixture, SwitchingTheViewOnThePinnedPageSwitchesEveryListAtOnce) {
    const DocumentEntity a = onDisk("a.pdf");
    startAtHome();
    QCoro::waitFor(AppStateHolders::of<PinnedDocumentsCubit>().togglePin({a, now()}));
    QCoro::waitFor(AppStateHolders::of<RecentDocumentsCubit>().addRecent(a));
    AppRouter::router().push("/pinned");
    CollectionPageBody* body = bodyOf<PinnedDocumentsPage>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(AppStateHolders::of<AllDocumentsCubit>().state().viewMode, ViewMode::list);

    QTest::mouseClick(body->viewModeButton(), Qt::LeftButton);
    EXPECT_EQ(settings()->get(SettingsKeys::kDocumentsViewMode), boxstore::Value(std::int64_t(1)));
    EXPECT_TRUE(QTest::qWaitFor([] {
        return AppStateHolders::of<AllDocumentsCubit>().state().viewMode == ViewMode::grid &&
               AppStateHolders::of<RecentDocumentsCubit>().state().viewMode == ViewMode::grid &&
               AppStateHolders::of<BookmarksCubit>().state().viewMode == ViewMode::grid;
    }));
    EXPECT_EQ(body->collectionView()->viewMode(), ViewMode::grid);
    EXPECT_EQ(body->collectionView()->model()->keyAt(0), "pin_grid_" + a.id);
    EXPECT_EQ(body->viewModeButton()->toolTip(), "Switch to List View");
    // The recent tab under it follows too.
    CollectionPageBody* recent =
        AppRouter::router().mainScreen()->findChild<RecentDocumentsPage*>()->body();
    EXPECT_EQ(recent->collectionView()->viewMode(), ViewMode::grid);

    QTest::mouseClick(body->viewModeButton(), Qt::LeftButton);
    EXPECT_EQ(settings()->get(SettingsKeys::kDocumentsViewMode), boxstore::Value(std::int64_t(0)));
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return AppStateHolders::of<AllDocumentsCubit>().state().viewMode == ViewMode::list; }));
    EXPECT_EQ(recent->collectionView()->viewMode(), ViewMode::list);
}

TEST_F(CollectionPageFixture, PullingTheListDownReloadsIt) {
    const DocumentEntity kept = onDisk("kept.pdf");
    const DocumentEntity gone = onDisk("gone.pdf");
    startAtHome();
    QCoro::waitFor(AppStateHolders::of<RecentDocumentsCubit>().addRecent(kept));
    nextMillisecond();
    QCoro::waitFor(AppStateHolders::of<RecentDocumentsCubit>().addRecent(gone));
    AppRouter::router().go("/recent");
    CollectionPageBody* body = bodyOf<RecentDocumentsPage>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(shownNames(body), (QStringList{"gone.pdf", "kept.pdf"}));

    ASSERT_TRUE(QFile::remove(gone.path));
    QWidget* viewport = body->collectionView()->listView()->viewport();
    const QPointF at(viewport->width() / 2.0, 20);
    for (int i = 0; i < 4 && !body->pullToRefresh()->isRefreshing(); ++i) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownNames(body) == QStringList{"kept.pdf"}; }));
    EXPECT_EQ(box(BoxNames::kRecentBox)->length(), 1u);
    EXPECT_FALSE(body->pullToRefresh()->isRefreshing()) << "the indicator stops with the load";
}
