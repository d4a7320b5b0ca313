#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "../shell/shell_fixture.h"
#include "core/navigation/navigator.h"
#include "core/storage/settings_keys.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/presentation/cubit/pdf_reader_cubit.h"
#include "features/reader/presentation/pages/pdf_reader_page.h"
#include "features/reader/presentation/widgets/pdf_page_bar.h"
#include "features/reader/presentation/widgets/pdf_password_dialog.h"

namespace pdf_reader_tests {

// The app started on the main screen; PDFs copied into the documents folder and opened in the reader.
class PdfReaderPageTest : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        sl.get<boxstore::Box>()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
        sl.get<boxstore::Box>()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
        startApp();
        ASSERT_TRUE(waitForLocation("/home"));
    }

    // A fixture copied into the documents folder, as the scan would list it.
    DocumentEntity fixture(const QString& name, const QString& as = {}) {
        const QString target = AppFolders::current().documents + "/" + (as.isEmpty() ? name : as);
        QDir().mkpath(AppFolders::current().documents);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/pdf/") + name, target));
        DocumentEntity document;
        document.id = document.path = target;
        document.name = QFileInfo(target).fileName();
        document.type = DocumentType::pdf;
        document.extension = "pdf";
        return document;
    }

    PdfReaderPage* open(const QVariant& argument) {
        AppRouter::router().push("/reader", argument);
        return qobject_cast<PdfReaderPage*>(AppRouter::router().rootNavigator()->top());
    }

    static bool waitReady(PdfReaderPage* page) {
        return QTest::qWaitFor([&] { return page->viewer()->isReady() && page->cubit().ready() &&
                                            page->cubit().ready()->totalPages > 0; }, 5000);
    }

    static QString pageText(PdfReaderPage* page) { return page->pageBar()->pageButton()->text(); }

    PdfPasswordDialog* passwordDialog() {
        PdfPasswordDialog* dialog = nullptr;
        (void)QTest::qWaitFor([&] {
            dialog = window->findChild<PdfPasswordDialog*>();
            return dialog != nullptr && dialog->isVisible();
        }, 3000);
        return dialog;
    }
};

}  // namespace pdf_reader_tests
