#include <QClipboard>
#include <QSignalSpy>

#include <optional>

#include "selection_test_support.h"

using pdf_selection_tests::SelectionTest;
using pdf_selection_tests::waitFor;

namespace {

class PdfTextSelectionTest : public SelectionTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("text.pdf"))); }
};

}  // namespace

TEST_F(PdfTextSelectionTest, DraggingOverTextSelectsWhatLiesBetweenTheEnds) {
    struct Case {
        const char* name;
        QPoint from;
        QPoint to;
        QString expected;
    };
    const QPoint farRight = endOf(0, "documents.") + QPoint(200, 0);
    const Case cases[] = {
        {"forwards", startOf(0, "velmora"), endOf(0, "reader"), "velmora reader"},
        {"backwards", endOf(0, "reader"), startOf(0, "velmora"), "velmora reader"},
        {"over a line end", startOf(0, "opens"), endOf(0, "Plain"), "opens documents.\nPlain"},
        {"past the end of the line", startOf(0, "The"), farRight,
         "The velmora reader opens documents."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy menus(selection.get(), &PdfTextSelection::contextMenuRequested);
        drag(c.from, c.to);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(selection->hasSelection());
        EXPECT_FALSE(selection->isAllSelected());
        EXPECT_EQ(selectedText(), c.expected);
        // The actions are offered where the drag ended.
        ASSERT_EQ(menus.size(), 1);
        EXPECT_EQ(menus.at(0).at(0).toPoint(), viewport()->mapToGlobal(c.to));
    }
}

TEST_F(PdfTextSelectionTest, AClickClearsAndAPressAwayFromTextPans) {
    drag(startOf(0, "velmora"), endOf(0, "reader"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(selection->hasSelection());
    send(QEvent::MouseButtonPress, Qt::LeftButton, startOf(0, "Plain"));
    send(QEvent::MouseButtonRelease, Qt::LeftButton, startOf(0, "Plain"));
    EXPECT_FALSE(selection->hasSelection());

    // The bottom of page 1 holds no text: dragging there scrolls instead.
    const QPoint blank = viewer->mapFromPage(0, QRectF(300, 600, 0, 0)).topLeft().toPoint();
    const double top = viewer->scrollPosition().y();
    drag(blank, blank - QPoint(0, 120));
    EXPECT_GT(viewer->scrollPosition().y(), top + 100);
    EXPECT_FALSE(selection->hasSelection());
}

TEST_F(PdfTextSelectionTest, DoubleClickSelectsTheWordUnderThePointer) {
    doubleClick(charPoint(0, indexOf(0, "reader") + 2, 0.5));
    ASSERT_TRUE(settle());
    EXPECT_EQ(selectedText(), "reader");
    ASSERT_EQ(selection->spans().size(), 1);
    EXPECT_EQ(selection->spans()[0].pageIndex, 0);
    EXPECT_EQ(selection->spans()[0].start, indexOf(0, "reader"));

    // The last word of the page, on its last letter.
    doubleClick(endOf(0, "page"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(selectedText(), "page");

    // Away from text a double click zooms, as without selection.
    const double zoom = viewer->zoom();
    doubleClick(viewer->mapFromPage(0, QRectF(300, 600, 0, 0)).topLeft().toPoint());
    ASSERT_TRUE(settle());
    EXPECT_GT(viewer->zoom(), zoom);
    EXPECT_FALSE(selection->hasSelection());
}

TEST_F(PdfTextSelectionTest, KeysSelectAllCopyAndClear) {
    viewer->setFocus();
    QSignalSpy changes(selection.get(), &PdfTextSelection::changed);
    QTest::keyClick(viewer.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(selection->isAllSelected());
    EXPECT_TRUE(selection->hasSelection());
    EXPECT_EQ(changes.size(), 1);
    QStringList pages;
    for (int page = 0; page < document->pageCount(); ++page) {
        pages.append(document->pageText(page).replace("\r\n", "\n"));
    }
    EXPECT_EQ(selectedText(), pages.join('\n'));

    QApplication::clipboard()->clear();
    QTest::keyClick(viewer.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return QApplication::clipboard()->text() == pages.join('\n'); }));

    // A new selection ends the select-all.
    drag(startOf(0, "velmora"), endOf(0, "reader"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(selection->isAllSelected());
    EXPECT_EQ(selectedText(), "velmora reader");

    QTest::keyClick(viewer.get(), Qt::Key_Escape);
    EXPECT_FALSE(selection->hasSelection());
    EXPECT_EQ(selectedText(), "");
}

TEST_F(PdfTextSelectionTest, CopyingFollowsTheDocumentsPermission) {
    QApplication::clipboard()->setText("before");
    ASSERT_TRUE(selection->copyAllowed());
    drag(startOf(0, "velmora"), endOf(0, "reader"));
    ASSERT_TRUE(settle());
    selection->copy();
    EXPECT_TRUE(waitFor([] { return QApplication::clipboard()->text() == "velmora reader"; }));

    selection.reset();
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("no_copy.pdf")));
    QApplication::clipboard()->setText("before");
    EXPECT_FALSE(selection->copyAllowed());
    drag(startOf(0, "velmora"), endOf(0, "reader"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(selection->hasSelection());
    selection->copy();
    viewer->setFocus();
    QTest::keyClick(viewer.get(), Qt::Key_C, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST_F(PdfTextSelectionTest, ThePointerIsATextCursorOverText) {
    const auto hoverUntil = [&](QPoint at, Qt::CursorShape shape) {
        return waitFor([&] {
            send(QEvent::MouseMove, Qt::NoButton, at);
            return viewport()->cursor().shape() == shape;
        });
    };
    EXPECT_TRUE(hoverUntil(startOf(0, "velmora"), Qt::IBeamCursor));
    EXPECT_TRUE(hoverUntil(viewer->mapFromPage(0, QRectF(300, 600, 0, 0)).topLeft().toPoint(),
                           Qt::ArrowCursor));
}

TEST_F(PdfTextSelectionTest, ClosingWhileTheWholeTextIsReadStillAnswersTheWaitingCaller) {
    // A selection lookup goes first on the worker, so the whole-text read waits behind it.
    drag(startOf(0, "velmora"), endOf(0, "reader"));
    selection->selectAll();
    std::optional<QString> text;
    QObject receiver;
    QCoro::connect(selection->selectedText(), &receiver, [&](const QString& result) { text = result; });
    selection.reset();
    ASSERT_TRUE(waitFor([&] { return text.has_value(); }));
    // Empty when the read was stopped; whole when it had finished just before.
    EXPECT_TRUE(text->isEmpty() || text->contains("velmora")) << text->toStdString();
}
