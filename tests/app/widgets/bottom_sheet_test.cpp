#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "core/widgets/bottom_sheet.h"
#include "widget_test_support.h"

namespace {

QWidget* contentOfHeight(int height) {
    auto* content = new QLabel(QStringLiteral("Options"));
    content->setMinimumHeight(height);
    return content;
}

// Opens a sheet and waits until it has slid up.
BottomSheet* openSheet(QWidget* window, int contentHeight = 200) {
    BottomSheet* sheet = BottomSheet::show(window, contentOfHeight(contentHeight));
    waitUntil([&] { return sheet->panel()->geometry().bottom() < window->height(); });
    waitUntil([&] { return sheet->panel()->geometry().bottom() == window->height() - 1; });
    return sheet;
}

TEST(BottomSheetTest, IsCentredAndAtMost480Wide) {
    auto window = makeShownWindow();
    BottomSheet* sheet = openSheet(window.get());
    const QRect panel = sheet->panel()->geometry();
    EXPECT_EQ(panel.width(), BottomSheet::kMaxWidth);
    EXPECT_EQ(panel.left(), (665 - 480) / 2);
    EXPECT_EQ(panel.bottom(), window->height() - 1);
    EXPECT_GE(panel.height(), 200);
}

TEST(BottomSheetTest, AFixedHeightContentIsShownWholeAtTheBottom) {
    auto window = makeShownWindow();
    // A layout whose hint is far smaller than the height it is given.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(QStringLiteral("Notes")));
    content->setFixedHeight(300);
    BottomSheet* sheet = BottomSheet::show(window.get(), content);
    waitUntil([&] { return sheet->panel()->geometry().bottom() == window->height() - 1; });
    EXPECT_EQ(sheet->panel()->geometry().bottom(), window->height() - 1);
    EXPECT_GE(sheet->panel()->height(), 300);
    EXPECT_LT(sheet->panel()->height(), 400);
}

TEST(BottomSheetTest, TallContentIsCappedAndScrolls) {
    auto window = makeShownWindow();
    BottomSheet* sheet = openSheet(window.get(), 2000);
    EXPECT_LE(sheet->panel()->height(), qRound(window->height() * BottomSheet::kMaxHeightRatio));
}

TEST(BottomSheetTest, ClosesOnEscapeAndOnTheScrimButNotOnThePanel) {
    enum class Trigger { escape, scrim };
    for (Trigger trigger : {Trigger::escape, Trigger::scrim}) {
        auto window = makeShownWindow();
        QPointer<BottomSheet> sheet = openSheet(window.get());
        QSignalSpy closed(sheet.data(), &BottomSheet::closed);

        QTest::mouseClick(sheet, Qt::LeftButton, {}, sheet->panel()->geometry().center());
        QTest::qWait(BottomSheet::kSlideMs + 50);
        ASSERT_FALSE(sheet.isNull());
        EXPECT_EQ(closed.count(), 0);

        if (trigger == Trigger::escape) {
            QWidget* focus = window->focusWidget();
            ASSERT_TRUE(focus && (focus == sheet || sheet->isAncestorOf(focus)));
            QTest::keyClick(focus, Qt::Key_Escape);
        } else {
            QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
        }
        EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }));
        EXPECT_EQ(closed.count(), 1);
    }
}

}  // namespace
