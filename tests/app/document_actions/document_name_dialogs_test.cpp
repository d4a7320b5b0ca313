#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <qcoro/qcorotask.h>

#include <chrono>

#include <qcoro/qcorotimer.h>

#include "core/widgets/snackbar.h"
#include "document_actions_support.h"
#include "features/documents/presentation/widgets/document_options_bottom_sheet.h"
#include "features/documents/presentation/widgets/rename_document_dialog.h"
#include "features/documents/presentation/widgets/save_as_copy_dialog.h"

namespace document_actions_tests {
namespace {

template <typename Entry>
bool containsPath(const QList<Entry>& entries, const QString& path) {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.document.id == path && e.document.path == path;
    });
}

class NameDialogTest : public DocumentActionsFixture {
protected:
    // Opens the options sheet of `document` and chooses `action` in it.
    template <typename Dialog>
    Dialog* openFromSheet(const DocumentEntity& document, const char* action) {
        DocumentOptionsBottomSheet::show(window.get(), document);
        auto* sheet = waitForShown<DocumentOptionsBottomSheet>();
        if (!sheet) {
            ADD_FAILURE() << "no options sheet";
            return nullptr;
        }
        click(sheet->findChild<QWidget*>(QString::fromLatin1(action)));
        return waitForShown<Dialog>();
    }

    // Selects the field's text, types `text` over it and presses Enter, as a user does.
    static void typeAndSubmit(DocumentNameDialog* dialog, const QString& text) {
        QLineEdit* field = dialog->field();
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Delete);
        } else {
            QTest::keyClicks(field, text);
        }
        QTest::keyClick(field, Qt::Key_Return);
    }
};

TEST_F(NameDialogTest, RenameMovesTheFileTheListsAndTheStoredRecords) {
    writeFile(documentsPath("report.pdf"), QByteArray(1536, 'x'));
    startAtHome();
    const DocumentEntity report = listed("report.pdf");
    const QDateTime now = QDateTime::currentDateTime();
    QCoro::waitFor(AppStateHolders::of<RecentDocumentsCubit>().addRecent(report));
    QCoro::waitFor(AppStateHolders::of<BookmarksCubit>().toggleBookmark({report, now}));
    QCoro::waitFor(AppStateHolders::of<PinnedDocumentsCubit>().togglePin({report, now}));

    auto* dialog = openFromSheet<RenameDocumentDialog>(report, "documentOptionsRename");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), "Rename Document");
    EXPECT_EQ(dialog->field()->text(), "report");
    EXPECT_TRUE(dialog->suffixLabel()->isVisible());
    EXPECT_EQ(dialog->suffixLabel()->text(), ".pdf");
    typeAndSubmit(dialog, "Summary");

    ASSERT_TRUE(waitForGone<RenameDocumentDialog>());
    EXPECT_EQ(snackbarText(), "Document renamed successfully");
    const QString renamed = documentsPath("Summary.pdf");
    EXPECT_TRUE(QFileInfo::exists(renamed));
    EXPECT_FALSE(QFileInfo::exists(report.path));
    EXPECT_TRUE(listedNames().contains("Summary.pdf"));
    EXPECT_FALSE(listedNames().contains("report.pdf"));
    EXPECT_TRUE(containsPath(AppStateHolders::of<RecentDocumentsCubit>().state().recentDocuments, renamed));
    EXPECT_TRUE(containsPath(AppStateHolders::of<BookmarksCubit>().state().bookmarks, renamed));

    // What is stored, read back as a new start would.
    restart();
    ASSERT_TRUE(waitForLocation("/home"));
    QCoro::waitFor(AppStateHolders::of<RecentDocumentsCubit>().loadRecents());
    QCoro::waitFor(AppStateHolders::of<BookmarksCubit>().loadBookmarks());
    QCoro::waitFor(AppStateHolders::of<PinnedDocumentsCubit>().loadPinnedDocuments());
    for (const QString& path : {renamed}) {
        EXPECT_TRUE(containsPath(AppStateHolders::of<RecentDocumentsCubit>().state().recentDocuments, path));
        EXPECT_TRUE(containsPath(AppStateHolders::of<BookmarksCubit>().state().bookmarks, path));
        EXPECT_TRUE(containsPath(AppStateHolders::of<PinnedDocumentsCubit>().state().pinnedDocuments, path));
    }
    EXPECT_EQ(AppStateHolders::of<PinnedDocumentsCubit>().state().pinnedDocuments.size(), 1);
    EXPECT_EQ(AppStateHolders::of<BookmarksCubit>().state().bookmarks.size(), 1);
    EXPECT_EQ(AppStateHolders::of<RecentDocumentsCubit>().state().recentDocuments.size(), 1);
}

TEST_F(NameDialogTest, EnterSubmitsAgainAfterTheButtonWasClickedForABadName) {
    writeFile(documentsPath("report.pdf"));
    startAtHome();
    auto* dialog = openFromSheet<RenameDocumentDialog>(listed("report.pdf"), "documentOptionsRename");
    ASSERT_NE(dialog, nullptr);
    QLineEdit* field = dialog->field();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "bad:name");
    click(dialog->submitButton());
    EXPECT_EQ(dialog->errorText(), "Filename contains invalid characters");
    ASSERT_EQ(QApplication::focusWidget(), dialog->submitButton()) << "the click took the focus";

    // The user clicks back into the field, fixes the name and presses Enter.
    click(field);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "Summary");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitForGone<RenameDocumentDialog>());
    EXPECT_TRUE(QFileInfo::exists(documentsPath("Summary.pdf")));
    EXPECT_EQ(listedNames(), QStringList{"Summary.pdf"});
}

TEST_F(NameDialogTest, RenameChecksTheNameBeforeTouchingTheFile) {
    struct Case {
        const char* typed;
        const char* fileAfter;  // the file that exists afterwards
        const char* error;      // shown under the field; none: the dialog closed with success
    };
    const Case cases[] = {
        {"Summary.PDF", "Summary.PDF", nullptr},
        {"report", "report.pdf", nullptr},
        {"  report  ", "report.pdf", nullptr},
        {"bad:name", "report.pdf", "Filename contains invalid characters"},
        {"dir/name", "report.pdf", "Filename contains invalid characters"},
        {"   ", "report.pdf", "Filename cannot be empty"},
        {"other", "report.pdf", "A file with this name already exists"},
        {"other.PDF", "other.PDF", nullptr},
    };
    startAtHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        for (Snackbar* bar : window->findChildren<Snackbar*>()) {
            bar->discard();
        }
        QDir(documentsPath("")).removeRecursively();
        writeFile(documentsPath("report.pdf"), "report", 1'700'000'000);
        writeFile(documentsPath("other.pdf"), "other");
        rescan();
        auto* dialog =
            openFromSheet<RenameDocumentDialog>(listed("report.pdf"), "documentOptionsRename");
        ASSERT_NE(dialog, nullptr);
        typeAndSubmit(dialog, QString::fromLatin1(c.typed));
        if (c.error) {
            EXPECT_EQ(dialog->errorText(), c.error);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_FALSE(dialog->isBusy());
            // Typing clears the message.
            QTest::keyClick(dialog->field(), Qt::Key_X);
            EXPECT_EQ(dialog->errorText(), "");
            click(dialog->cancelButton());
            ASSERT_TRUE(waitForGone<RenameDocumentDialog>());
        } else {
            ASSERT_TRUE(waitForGone<RenameDocumentDialog>());
            EXPECT_EQ(snackbarText(), "Document renamed successfully");
        }
        EXPECT_TRUE(QFileInfo::exists(documentsPath(c.fileAfter)));
        EXPECT_TRUE(QFileInfo::exists(documentsPath("other.pdf")));
        QDir folder(documentsPath(""));
        EXPECT_EQ(folder.entryList(QDir::Files).size(), 2)
            << folder.entryList(QDir::Files).join(", ").toStdString();
        if (QString::fromLatin1(c.fileAfter) == "report.pdf") {
            EXPECT_EQ(QFileInfo(documentsPath("report.pdf")).lastModified().toSecsSinceEpoch(),
                      1'700'000'000)
                << "the file was not touched";
        }
    }
}

TEST_F(NameDialogTest, AFailedOperationShowsItsTextUnderTheFieldAndTheDialogStays) {
    writeFile(documentsPath("report.pdf"));
    startAtHome();
    const DocumentEntity report = listed("report.pdf");
    QFile::remove(report.path);  // gone behind the program's back

    auto* dialog = openFromSheet<RenameDocumentDialog>(report, "documentOptionsRename");
    ASSERT_NE(dialog, nullptr);
    typeAndSubmit(dialog, "Summary");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->errorText().isEmpty(); }, 3000));
    EXPECT_EQ(dialog->errorText(), "Failed to rename document");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->submitButton()->isEnabled());
    EXPECT_TRUE(dialog->cancelButton()->isEnabled());
}

TEST(NameDialogErrors, CodedFailuresMapToTheirTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"EMPTY_NAME", "Filename cannot be empty"},
        {"INVALID_CHARS", "Filename contains invalid characters"},
        {"DUPLICATE_NAME", "A file with this name already exists"},
        {"Exception: DUPLICATE_NAME", "A file with this name already exists"},
        {"FILE_NOT_FOUND", "fallback"},
        {"Permission denied", "fallback"},
        {"", "fallback"},
    };
    for (const auto& [failure, expected] : cases) {
        EXPECT_EQ(DocumentNameDialog::errorTextFor(failure, "fallback"), expected) << failure;
    }
}

TEST_F(NameDialogTest, SaveAsCopyProposesACopyNameAndRefusesItTheSecondTime) {
    writeFile(documentsPath("report.pdf"), "content");
    startAtHome();
    const DocumentEntity report = listed("report.pdf");

    auto* dialog = openFromSheet<SaveAsCopyDialog>(report, "documentOptionsSaveAsCopy");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), "Save as Copy");
    EXPECT_EQ(dialog->submitButton()->text(), "Save");
    EXPECT_EQ(dialog->field()->text(), "report_copy");
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_TRUE(waitForGone<SaveAsCopyDialog>());
    EXPECT_EQ(snackbarText(), "Document copy saved successfully");
    QFile copy(documentsPath("report_copy.pdf"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "content");
    EXPECT_TRUE(QFileInfo::exists(report.path));
    EXPECT_EQ(listedNames().value(0), "report_copy.pdf") << "a new copy is listed first";

    dialog = openFromSheet<SaveAsCopyDialog>(report, "documentOptionsSaveAsCopy");
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    EXPECT_EQ(dialog->errorText(), "A file with this name already exists");
    EXPECT_TRUE(dialog->isVisible());

    // Copying onto the source itself is a duplicate too.
    typeAndSubmit(dialog, "report");
    EXPECT_EQ(dialog->errorText(), "A file with this name already exists");
    EXPECT_EQ(QDir(documentsPath("")).entryList(QDir::Files).size(), 2);
}

TEST_F(NameDialogTest, WhileBusyNothingCanBePressedAndTheCheckTurnsIntoProgress) {
    startAtHome();
    DocumentEntity document = document_tests::record("a.pdf");
    int published = 0;
    DocumentNameDialog::Mode mode;
    mode.title = "Slow";
    mode.submitLabel = "Go";
    mode.initialText = "b";
    mode.successMessage = "Done";
    mode.fallbackError = "Failed";
    mode.operation = [](DocumentEntity source, QString name) -> QCoro::Task<DocumentEntity> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(300));
        source.name = name + ".pdf";
        co_return source;
    };
    mode.publish = [&](const DocumentEntity&, const DocumentEntity& result) {
        ++published;
        EXPECT_EQ(result.name, "b.pdf");
    };
    auto* dialog = new DocumentNameDialog(window.get(), document, mode);
    dialog->QWidget::show();
    const QIcon check = dialog->submitButton()->icon();
    const qint64 checkKey = check.cacheKey();

    QTest::keyClick(dialog->field(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isBusy());
    EXPECT_FALSE(dialog->submitButton()->isEnabled());
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    EXPECT_NE(dialog->submitButton()->icon().cacheKey(), checkKey);
    QTest::keyClick(dialog->field(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible()) << "Escape does not close a busy dialog";

    ASSERT_TRUE(waitForGone<DocumentNameDialog>());
    EXPECT_EQ(published, 1);
    EXPECT_EQ(snackbarText(), "Done");
}

}  // namespace
}  // namespace document_actions_tests
