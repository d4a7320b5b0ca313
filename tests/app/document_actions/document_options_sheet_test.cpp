#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>

#include <qcoro/qcorotask.h>

#include "core/theme/material_icon.h"
#include "core/utils/formatters.h"
#include "core/widgets/bottom_sheet.h"
#include "core/widgets/icon_button.h"
#include "core/widgets/snackbar.h"
#include "document_actions_support.h"
#include "features/documents/presentation/widgets/delete_document_dialog.h"
#include "features/documents/presentation/widgets/document_options_bottom_sheet.h"

namespace document_actions_tests {
namespace {

class OptionsSheetTest : public DocumentActionsFixture {
protected:
    DocumentOptionsBottomSheet* openSheet(const DocumentEntity& document) {
        DocumentOptionsBottomSheet::show(window.get(), document);
        return waitForShown<DocumentOptionsBottomSheet>();
    }
};

TEST_F(OptionsSheetTest, PinAndBookmarkToggleInPlaceAndFollowTheCollections) {
    writeFile(documentsPath("report.pdf"), QByteArray(1536, 'x'), 1'741'359'840);
    startAtHome();
    const DocumentEntity report = listed("report.pdf");
    auto* sheet = openSheet(report);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>("documentOptionsDetails")->text(),
              Formatters::formatDate(report.modified) + " \u2022 1.5 KB");
    auto* pin = sheet->findChild<IconButton*>("documentOptionsPin");
    auto* bookmark = sheet->findChild<IconButton*>("documentOptionsBookmark");
    ASSERT_TRUE(pin && bookmark);

    struct Step {
        QAbstractButton* press;
        const char* message;  // none: no new message
        bool pinned;
        bool bookmarked;
    };
    const Step steps[] = {
        {pin, "Document pinned", true, false},
        {bookmark, nullptr, true, true},
        {pin, "Document unpinned", false, true},
        {bookmark, nullptr, false, false},
    };
    for (const Step& step : steps) {
        for (Snackbar* bar : window->findChildren<Snackbar*>()) {
            bar->discard();
        }
        click(step.press);
        EXPECT_EQ(snackbarText(), step.message ? step.message : "");
        // The reload after a toggle looks for the file on a worker.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return AppStateHolders::of<PinnedDocumentsCubit>().state().isPinned(report.id) == step.pinned &&
                   AppStateHolders::of<BookmarksCubit>().state().isBookmarked(report.id) ==
                       step.bookmarked;
        }));
        EXPECT_EQ(pin->toolTip(), step.pinned ? "Unpin Document" : "Pin Document");
        EXPECT_EQ(pin->materialIcon(),
                  step.pinned ? MaterialIcon::pushPin : MaterialIcon::pushPinOutlined);
        EXPECT_EQ(bookmark->toolTip(), step.bookmarked ? "Remove Bookmark" : "Bookmark");
        EXPECT_EQ(bookmark->materialIcon(),
                  step.bookmarked ? MaterialIcon::bookmark : MaterialIcon::bookmarkBorder);
        QTest::qWait(50);
        ASSERT_TRUE(sheet->isVisible()) << "the toggles keep the sheet open";
    }

    // A change made elsewhere shows in the open sheet too.
    QCoro::waitFor(AppStateHolders::of<PinnedDocumentsCubit>().togglePin({report, QDateTime::currentDateTime()}));
    EXPECT_EQ(pin->toolTip(), "Unpin Document");
}

// Clicks the spot of the window where `target` is drawn, whatever lies on top of it there.
void clickWhereShown(QWidget* window, QWidget* target) {
    ASSERT_NE(target, nullptr);
    const QPoint spot = target->mapTo(window, target->rect().center());
    QWidget* hit = window->childAt(spot);
    ASSERT_NE(hit, nullptr);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, spot));
}

TEST_F(OptionsSheetTest, TheMessageAfterPinningLeavesTheSheetsControlsFree) {
    writeFile(documentsPath("report.pdf"));
    startAtHome();
    const DocumentEntity report = listed("report.pdf");
    auto* sheet = openSheet(report);
    ASSERT_NE(sheet, nullptr);
    BottomSheet* frame = BottomSheet::containing(sheet);
    QTest::qWait(BottomSheet::kSlideMs + 100);  // fully up

    clickWhereShown(window.get(), sheet->findChild<QWidget*>("documentOptionsPin"));
    ASSERT_EQ(snackbarText(), "Document pinned");
    clickWhereShown(window.get(), sheet->findChild<QWidget*>("documentOptionsBookmark"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return AppStateHolders::of<BookmarksCubit>().state().isBookmarked(report.id); }));
    EXPECT_EQ(snackbarText(), "Document pinned") << "the message stays up";

    // Every control of the sheet is still where a click reaches it.
    for (QWidget* control : sheet->findChildren<QAbstractButton*>()) {
        const QPoint spot = control->mapTo(window.get(), control->rect().center());
        QWidget* hit = window->childAt(spot);
        EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
            << control->objectName().toStdString();
    }
    auto* bar = qobject_cast<Snackbar*>(SnackbarService::current(window.get()));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->passesClicksThrough()) << "there is room above the sheet";
    EXPECT_LE(bar->geometry().bottom(),
              frame->panel()->mapTo(window.get(), QPoint(0, 0)).y() + 8);

    // Once the sheet is gone the message goes back to the bottom.
    frame->close();
    ASSERT_TRUE(waitForGone<BottomSheet>());
    EXPECT_GT(bar->geometry().top(), window->height() / 2);
}

TEST_F(OptionsSheetTest, EnterRightAwayInTheDeleteQuestionCancels) {
    writeFile(documentsPath("report.pdf"));
    startAtHome();
    auto* sheet = openSheet(listed("report.pdf"));
    ASSERT_NE(sheet, nullptr);
    click(sheet->findChild<QWidget*>("documentOptionsDelete"));
    auto* dialog = waitForShown<DeleteDocumentDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), dialog->cancelButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitForGone<DeleteDocumentDialog>());
    EXPECT_TRUE(QFileInfo::exists(documentsPath("report.pdf")));
    EXPECT_EQ(listedNames(), QStringList{"report.pdf"});
}

TEST_F(OptionsSheetTest, FileInfoClosesTheSheetAndOpensTheDocumentsPage) {
    writeFile(documentsPath("report.pdf"));
    startAtHome();
    auto* sheet = openSheet(listed("report.pdf"));
    ASSERT_NE(sheet, nullptr);
    click(sheet->findChild<QWidget*>("documentOptionsFileInfo"));
    ASSERT_TRUE(waitForGone<BottomSheet>());
    ASSERT_TRUE(waitForLocation("/file-info"));
    auto* page = waitForShown<FileInfoPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->document(), listed("report.pdf"));
}

TEST_F(OptionsSheetTest, DeleteRemovesTheFileAndItsRecordsEvenWhenTheFileIsAlreadyGone) {
    for (const bool goneBefore : {false, true}) {
        SCOPED_TRACE(goneBefore ? "file removed outside" : "file present");
        if (window) {
            for (Snackbar* bar : window->findChildren<Snackbar*>()) {
                bar->discard();
            }
        }
        writeFile(documentsPath("report.pdf"));
        writeFile(documentsPath("keep.pdf"));
        if (!window) {
            startAtHome();
        } else {
            rescan();
        }
        const DocumentEntity report = listed("report.pdf");
        const QDateTime now = QDateTime::currentDateTime();
        QCoro::waitFor(AppStateHolders::of<RecentDocumentsCubit>().addRecent(report));
        QCoro::waitFor(AppStateHolders::of<BookmarksCubit>().toggleBookmark({report, now}));
        QCoro::waitFor(AppStateHolders::of<PinnedDocumentsCubit>().togglePin({report, now}));
        if (goneBefore) {
            QFile::remove(report.path);
        }

        auto* sheet = openSheet(report);
        ASSERT_NE(sheet, nullptr);
        click(sheet->findChild<QWidget*>("documentOptionsDelete"));
        auto* dialog = waitForShown<DeleteDocumentDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->titleLabel()->text(), "Delete Document");
        const auto messages = dialog->findChildren<QLabel*>("dialogMessage");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.first()->text(),
                  "Are you sure you want to delete \"report.pdf\"? This action cannot be undone.");
        click(dialog->deleteButton());

        ASSERT_TRUE(waitForGone<DeleteDocumentDialog>());
        EXPECT_EQ(snackbarText(), "Document deleted successfully");
        EXPECT_FALSE(QFileInfo::exists(report.path));
        EXPECT_TRUE(QFileInfo::exists(documentsPath("keep.pdf")));
        EXPECT_EQ(listedNames(), QStringList{"keep.pdf"});
        EXPECT_TRUE(AppStateHolders::of<RecentDocumentsCubit>().state().recentDocuments.isEmpty());
        EXPECT_TRUE(AppStateHolders::of<BookmarksCubit>().state().bookmarks.isEmpty());
        // The stored records are gone too (the pinned list learns it at its next load).
        QCoro::waitFor(AppStateHolders::of<PinnedDocumentsCubit>().loadPinnedDocuments());
        EXPECT_FALSE(AppStateHolders::of<PinnedDocumentsCubit>().state().isPinned(report.id));
        QCoro::waitFor(AppStateHolders::of<RecentDocumentsCubit>().loadRecents());
        EXPECT_TRUE(AppStateHolders::of<RecentDocumentsCubit>().state().recentDocuments.isEmpty());
    }
}

TEST_F(OptionsSheetTest, CancelLeavesTheFileAlone) {
    writeFile(documentsPath("report.pdf"));
    startAtHome();
    auto* sheet = openSheet(listed("report.pdf"));
    ASSERT_NE(sheet, nullptr);
    click(sheet->findChild<QWidget*>("documentOptionsDelete"));
    auto* dialog = waitForShown<DeleteDocumentDialog>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->cancelButton());
    ASSERT_TRUE(waitForGone<DeleteDocumentDialog>());
    EXPECT_TRUE(QFileInfo::exists(documentsPath("report.pdf")));
    EXPECT_EQ(listedNames(), QStringList{"report.pdf"});
}

}  // namespace
}  // namespace document_actions_tests
