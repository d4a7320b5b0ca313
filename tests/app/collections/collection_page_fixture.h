#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QThread>
#include <QToolButton>

#include "app/documents/document_test_support.h"
#include "core/navigation/navigator.h"
#include "app/shell/shell_fixture.h"
#include "core/document_views/document_collection_view.h"
#include "core/storage/box_names.h"
#include "core/storage/settings_keys.h"
#include "core/widgets/app_dialog.h"
#include "core/widgets/primary_button.h"
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "features/bookmarks/presentation/pages/bookmarks_page.h"
#include "core/documents/document_model.h"
#include "core/document_views/collection_page_body.h"
#include "core/widgets/floating_action_button.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "features/pinned/presentation/pages/pinned_documents_page.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"
#include "features/recent/presentation/pages/recent_documents_page.h"
#include "l10n/app_localizations.h"

namespace collection_tests {

// The shell with the three collection pages registered, started past the first-run pages, and
// real files in the Documents folder.
class CollectionPageFixture : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        MainScreen::setTabBuilder(1, [] { return new RecentDocumentsPage(); });
        MainScreen::setTabBuilder(2, [] { return new BookmarksPage(); });
        AppRouter::router().registerRoute(
            QStringLiteral("/pinned"), [](const QVariant&) { return new PinnedDocumentsPage(); });
        settings()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
        settings()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
    }

    void TearDown() override {
        ShellFixture::TearDown();
        MainScreen::setTabBuilder(1, {});
        MainScreen::setTabBuilder(2, {});
    }

    void startAtHome() {
        startApp();
        ASSERT_TRUE(waitForLocation("/home"));
    }

    static std::shared_ptr<boxstore::Box> settings() { return sl.get<boxstore::Box>(); }
    static std::shared_ptr<boxstore::Box> box(const char* instanceName) {
        return sl.get<boxstore::Box>(instanceName);
    }

    // A file written to the Documents folder and its record as the scan makes it.
    DocumentEntity onDisk(const QString& name) {
        const QString path = document_tests::writeFile(dir.path() + "/Documents/" + name);
        return DocumentModel::fromFile(path, name, 9, QDateTime::fromSecsSinceEpoch(1'600'000'000));
    }
    // Times are stored in whole milliseconds; consecutive stamps must differ to order.
    static void nextMillisecond() { QThread::msleep(2); }
    static QDateTime now() { return QDateTime::currentDateTime(); }

    // The body of the page on top of the window (a tab page when the main screen is on top).
    template <typename Page>
    CollectionPageBody* bodyOf() const {
        for (Page* page : window->findChildren<Page*>()) {
            if (page->isVisible()) {
                return page->body();
            }
        }
        return nullptr;
    }

    static QStringList shownNames(CollectionPageBody* body) {
        return document_tests::namesOf(body->collectionView()->model()->documents());
    }

    static void clickRow(CollectionPageBody* body, int row) {
        DocumentCollectionView* view = body->collectionView();
        QWidget* viewport = view->listView()->viewport();
        const QPoint at = viewport->mapFrom(view, view->itemRect(row).center());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    }

    // The open confirmation dialog, or nullptr.
    AppDialog* confirmation() const {
        for (auto* dialog : window->findChildren<AppDialog*>(QStringLiteral("confirmDialog"))) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    static void press(AppDialog* dialog, const char* button) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
};

}  // namespace collection_tests
