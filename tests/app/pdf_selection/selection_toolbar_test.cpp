#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include "core/widgets/snackbar_service.h"
#include "features/reader/selection/pdf_compact_selection_toolbar.h"
#include "selection_test_support.h"

using pdf_selection_tests::SelectionTest;
using pdf_selection_tests::waitFor;

TEST(SelectionToolbarPlacement, KeepsTheBarWithinTheMarginsOfTheWindow) {
    struct Case {
        const char* name;
        QPoint anchor;
        QSize window;
        QPoint expected;
    };
    const Case cases[] = {
        {"in the middle", {300, 400}, {665, 850}, {225, 352}},
        {"near the left edge", {40, 400}, {665, 850}, {12, 352}},
        {"near the right edge", {650, 400}, {665, 850}, {505, 352}},
        {"near the top", {300, 20}, {665, 850}, {225, 12}},
        {"near the bottom", {300, 845}, {665, 850}, {225, 770}},
        {"window size unknown", {600, 630}, {}, {200, 560}},
        {"window smaller than the margins", {50, 50}, {100, 60}, {12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PdfCompactSelectionToolbar::position(c.anchor, c.window), c.expected);
    }
}

namespace {

class SelectionToolbarTest : public SelectionTest {
protected:
    void TearDown() override {
        delete toolbar.data();
        SelectionTest::TearDown();
    }

    void selectWords() {
        drag(startOf(0, "velmora"), endOf(0, "reader"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(selection->hasSelection());
    }
    void showToolbar() {
        toolbar = PdfCompactSelectionToolbar::show(viewer.get(), selection.get(), {300, 200},
                                                   [this](const QString& text) { added << text; });
    }
    // The actions the bar shows, in order.
    QStringList actions() const {
        QStringList shown;
        for (QToolButton* button :
             {toolbar->addToNoteButton(), toolbar->copyButton(), toolbar->selectAllButton()}) {
            if (!button->isHidden())
                shown << button->text();
        }
        return shown;
    }
    bool gone() const { return toolbar == nullptr || toolbar->isHidden(); }

    QPointer<PdfCompactSelectionToolbar> toolbar;
    QStringList added;
};

}  // namespace

TEST_F(SelectionToolbarTest, OffersNoteCopyAndSelectAllThenDropsSelectAll) {
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("text.pdf")));
    ASSERT_NO_FATAL_FAILURE(selectWords());
    showToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(actions(), QStringList({"Add to Note", "Copy", "Select All"}));
    EXPECT_EQ(toolbar->pos(), QPoint(225, 152));
    // Near the right edge the whole bar stays in the window, however wide its labels are.
    delete toolbar.data();
    toolbar = PdfCompactSelectionToolbar::show(viewer.get(), selection.get(), {650, 200}, {});
    ASSERT_NE(toolbar, nullptr);
    EXPECT_LE(toolbar->geometry().right(), viewer->width() - 12);
    EXPECT_EQ(toolbar->y(), 152);

    QTest::mouseClick(toolbar->selectAllButton(), Qt::LeftButton);
    EXPECT_TRUE(selection->isAllSelected());
    ASSERT_FALSE(gone());
    EXPECT_EQ(actions(), QStringList({"Add to Note", "Copy"}));

    QApplication::clipboard()->clear();
    QTest::mouseClick(toolbar->copyButton(), Qt::LeftButton);
    EXPECT_TRUE(gone());
    EXPECT_TRUE(waitFor([] { return QApplication::clipboard()->text().startsWith("Page one\n"); }));
    QWidget* snackbar = SnackbarService::current(viewer.get());
    ASSERT_NE(snackbar, nullptr);
    EXPECT_EQ(snackbar->findChild<QLabel*>("snackbarMessage")->text(), "Copied to clipboard");
}

TEST_F(SelectionToolbarTest, AddToNoteHandsOverTheSelectedText) {
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("text.pdf")));
    ASSERT_NO_FATAL_FAILURE(selectWords());
    showToolbar();
    ASSERT_NE(toolbar, nullptr);
    QTest::mouseClick(toolbar->addToNoteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !added.isEmpty(); }));
    EXPECT_EQ(added, QStringList({"velmora reader"}));
    EXPECT_TRUE(gone());

    // A press elsewhere closes the bar; so does clearing the selection.
    showToolbar();
    ASSERT_FALSE(gone());
    send(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 700));
    send(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 700));
    EXPECT_TRUE(gone());
    ASSERT_NO_FATAL_FAILURE(selectWords());
    showToolbar();
    selection->clear();
    EXPECT_TRUE(gone());
}

TEST_F(SelectionToolbarTest, ACopyForbiddenDocumentOffersOnlySelectAllThenNothing) {
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("no_copy.pdf")));
    ASSERT_NO_FATAL_FAILURE(selectWords());
    showToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(actions(), QStringList({"Select All"}));

    QTest::mouseClick(toolbar->selectAllButton(), Qt::LeftButton);
    EXPECT_TRUE(selection->isAllSelected());
    EXPECT_TRUE(gone());
    // Once everything is selected there is nothing to offer.
    EXPECT_EQ(PdfCompactSelectionToolbar::show(viewer.get(), selection.get(), {300, 200}, {}),
              nullptr);
}

TEST_F(SelectionToolbarTest, AddToNoteClickedTwiceWhileTheTextLoadsHandsItOverOnce) {
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("text.pdf")));
    ASSERT_NO_FATAL_FAILURE(selectWords());
    showToolbar();
    ASSERT_NE(toolbar, nullptr);
    QTest::mouseClick(toolbar->selectAllButton(), Qt::LeftButton);
    ASSERT_TRUE(selection->isAllSelected());
    // The whole text is read in the background: a second click comes before it arrives.
    QTest::mouseClick(toolbar->addToNoteButton(), Qt::LeftButton);
    QTest::mouseClick(toolbar->addToNoteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !added.isEmpty(); }));
    QTest::qWait(100);
    EXPECT_EQ(added.size(), 1);
    EXPECT_TRUE(added.value(0).startsWith("Page one\n"));
}
