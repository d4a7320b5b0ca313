#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <algorithm>

#include "app/documents/document_test_support.h"
#include "app/shell/shell_fixture.h"
#include "core/storage/settings_keys.h"
#include "core/widgets/snackbar_service.h"
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"
#include "features/file_info/presentation/pages/file_info_page.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"

namespace document_actions_tests {

using document_tests::awaitTask;
using document_tests::writeFile;

// The program on its main screen, with real files in its Documents folder.
class DocumentActionsFixture : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto settings = sl.get<boxstore::Box>();
        settings->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
        settings->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
        // Messages stay up long enough to be read however slow the machine is.
        SnackbarService::setDisplayDurationForTesting(60'000);
    }

    void TearDown() override {
        SnackbarService::setDisplayDurationForTesting(0);
        ShellFixture::TearDown();
    }

    // Starts the program on "/home" with the documents scanned.
    void startAtHome() {
        startApp();
        ASSERT_TRUE(waitForLocation("/home"));
        if (!AppRouter::router().hasRoute(QStringLiteral("/file-info"))) {
            AppRouter::router().registerRoute(
                QStringLiteral("/file-info"), [](const QVariant& extra) -> QWidget* {
                    const auto document = FileInfoPage::documentFrom(extra);
                    return document ? new FileInfoPage(*document) : nullptr;
                });
        }
        rescan();
    }

    void rescan() { awaitTask(AppStateHolders::of<AllDocumentsCubit>().loadDocuments()); }

    QString documentsPath(const QString& name) const { return dir.path() + "/Documents/" + name; }

    QStringList listedNames() const {
        return document_tests::namesOf(AppStateHolders::of<AllDocumentsCubit>().state().allDocuments);
    }

    // The scanned record of the file `name` in the Documents folder.
    DocumentEntity listed(const QString& name) const {
        for (const DocumentEntity& document :
             AppStateHolders::of<AllDocumentsCubit>().state().allDocuments) {
            if (document.name == name) {
                return document;
            }
        }
        ADD_FAILURE() << "not listed: " << name.toStdString();
        return {};
    }

    // The message shown at the bottom of the window, or empty.
    QString snackbarText() const {
        QWidget* bar = SnackbarService::current(window.get());
        auto* label = bar ? bar->findChild<QLabel*>(QStringLiteral("snackbarMessage")) : nullptr;
        return label ? label->text() : QString();
    }

    template <typename T>
    T* waitForShown() {
        T* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                const auto all = window->findChildren<T*>();
                const auto it =
                    std::find_if(all.begin(), all.end(), [](T* w) { return w->isVisible(); });
                found = it == all.end() ? nullptr : *it;
                return found != nullptr;
            },
            3000);
        return found;
    }

    template <typename T>
    bool waitForGone() {
        return QTest::qWaitFor(
            [&] {
                const auto all = window->findChildren<T*>();
                return std::none_of(all.begin(), all.end(), [](T* w) { return w->isVisible(); });
            },
            3000);
    }

    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
};

}  // namespace document_actions_tests
