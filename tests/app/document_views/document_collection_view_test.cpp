#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "core/document_views/document_collection_view.h"
#include "core/document_views/grid_cell_layout.h"
#include "app/widgets/widget_test_support.h"
#include "core/theme/app_theme.h"
#include "document_view_fixtures.h"

using document_view_tests::documents;
using document_view_tests::ManualClock;

namespace {

class DocumentCollectionViewTest : public testing::Test {
protected:
    void SetUp() override {
        view.setKeyPrefix(QStringLiteral("all_list_"), QStringLiteral("all_grid_"));
        view.setPinnedPredicate(
            [](const DocumentEntity& d) { return d.id == QStringLiteral("/docs/d5.pdf"); });
        view.setDocuments(documents(30));
        view.resize(665, 600);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QWidget* viewport() const { return view.listView()->viewport(); }
    QPoint inViewport(const QPoint& point) const { return viewport()->mapFrom(&view, point); }
    // A point on the row's name, away from its buttons.
    QPoint onItem(int row) const {
        const QRect rect = view.itemRect(row);
        return inViewport(QPoint(rect.left() + rect.width() / 3, rect.center().y()));
    }
    QPoint onMore(int row) const { return inViewport(view.moreButtonRect(row).center()); }

    // 665 wide takes five cards in a row, the last one inside the view.
    void expectFiveCardsPerRow() const {
        const QRect first = view.itemRect(0);
        EXPECT_EQ(view.itemRect(4).top(), first.top());
        EXPECT_LE(view.itemRect(4).right(), view.width());
        EXPECT_GT(view.itemRect(5).top(), first.bottom());
    }

    ManualClock clock;
    DocumentCollectionView view{nullptr, clock.function()};
};

TEST_F(DocumentCollectionViewTest, ClickOrEnterOpensTheDocument) {
    QSignalSpy activated(&view, &DocumentCollectionView::documentActivated);
    QSignalSpy more(&view, &DocumentCollectionView::moreRequested);

    QTest::mouseClick(viewport(), Qt::LeftButton, {}, onItem(0));
    ASSERT_EQ(activated.count(), 1);
    // Row 0 is the pinned document.
    EXPECT_EQ(activated.at(0).at(0).value<DocumentEntity>().name, QStringLiteral("d5.pdf"));

    QTest::keyClick(view.listView(), Qt::Key_Down);
    QTest::keyClick(view.listView(), Qt::Key_Return);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(1).at(0).value<DocumentEntity>().name, QStringLiteral("d0.pdf"));
    QTest::keyClick(view.listView(), Qt::Key_End);
    QTest::keyClick(view.listView(), Qt::Key_Enter);
    ASSERT_EQ(activated.count(), 3);
    EXPECT_EQ(activated.at(2).at(0).value<DocumentEntity>().name, QStringLiteral("d29.pdf"));
    EXPECT_EQ(more.count(), 0);
}

TEST_F(DocumentCollectionViewTest, MoreButtonRightClickAndMenuKeysAskForTheOptions) {
    QSignalSpy activated(&view, &DocumentCollectionView::documentActivated);
    QSignalSpy more(&view, &DocumentCollectionView::moreRequested);

    QTest::mouseClick(viewport(), Qt::LeftButton, {}, onMore(2));
    ASSERT_EQ(more.count(), 1);
    EXPECT_EQ(more.at(0).at(0).value<DocumentEntity>().name, QStringLiteral("d1.pdf"));
    const QRect anchor = more.at(0).at(1).toRect();
    EXPECT_EQ(anchor.center(), viewport()->mapToGlobal(onMore(2)));
    EXPECT_EQ(activated.count(), 0) << "the more button does not also open the document";

    const QPoint point = onItem(3);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, point, viewport()->mapToGlobal(point));
    QApplication::sendEvent(viewport(), &rightClick);
    ASSERT_EQ(more.count(), 2);
    EXPECT_EQ(more.at(1).at(0).value<DocumentEntity>().name, QStringLiteral("d2.pdf"));

    QTest::keyClick(view.listView(), Qt::Key_Menu);
    QTest::keyClick(view.listView(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(more.count(), 4);
    EXPECT_EQ(more.at(3).at(0).value<DocumentEntity>().name, QStringLiteral("d2.pdf"));
    EXPECT_EQ(activated.count(), 0);
}

TEST_F(DocumentCollectionViewTest, F2RenamesDeleteDeletes) {
    QSignalSpy rename(&view, &DocumentCollectionView::renameRequested);
    QSignalSpy remove(&view, &DocumentCollectionView::deleteRequested);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, onItem(4));
    QTest::keyClick(view.listView(), Qt::Key_F2);
    ASSERT_EQ(rename.count(), 1);
    EXPECT_EQ(rename.at(0).at(0).value<DocumentEntity>().name, QStringLiteral("d3.pdf"));
    QTest::keyClick(view.listView(), Qt::Key_Delete);
    ASSERT_EQ(remove.count(), 1);
    EXPECT_EQ(remove.at(0).at(0).value<DocumentEntity>().name, QStringLiteral("d3.pdf"));
}

TEST_F(DocumentCollectionViewTest, ListEndsWithEmptySpaceAfterTheLastRow) {
    QScrollBar* bar = view.listView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    const QRect last = view.listView()->visualRect(view.model()->index(29));
    EXPECT_EQ(viewport()->height() - last.bottom() - 1, DocumentCollectionView::kListBottomSpace);
}

TEST_F(DocumentCollectionViewTest, GridCardsFitTheWidthAtMost135WideAt088) {
    view.setViewMode(ViewMode::grid);
    QApplication::processEvents();
    EXPECT_EQ(view.model()->keyAt(0), QStringLiteral("all_grid_/docs/d5.pdf"));

    const QSize card = view.gridCardSize();
    EXPECT_LE(card.width(), GridCellLayout::kMaxCardWidth);
    EXPECT_NEAR(double(card.width()) / card.height(), 0.88, 0.01);
    // Cards in a row are 8 apart and the row stays inside the view.
    const QRect first = view.itemRect(0);
    const QRect second = view.itemRect(1);
    EXPECT_EQ(first.size(), card);
    EXPECT_EQ(second.left() - first.right() - 1, GridCellLayout::kSpacing);
    EXPECT_EQ(second.top(), first.top());
    expectFiveCardsPerRow();

    // The theme's thin scroll bar (narrower than the extent the style reports) keeps the rows.
    view.setStyleSheet(AppTheme::styleSheet(AppTheme::Brightness::dark));
    QApplication::processEvents();
    expectFiveCardsPerRow();

    QSignalSpy activated(&view, &DocumentCollectionView::documentActivated);
    QSignalSpy more(&view, &DocumentCollectionView::moreRequested);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, inViewport(view.itemRect(1).center()));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, onMore(1));
    ASSERT_EQ(activated.count(), 1);
    ASSERT_EQ(more.count(), 1);
    EXPECT_EQ(more.at(0).at(0).value<DocumentEntity>().name, QStringLiteral("d0.pdf"));
}

TEST_F(DocumentCollectionViewTest, SwitchingTheThemeRepaintsListAndGridInTheNewColours) {
    ScopedAppTheme restore(AppTheme::Brightness::light);
    const auto picture = [this] {
        viewport()->grab();  // items shown for the first time start their entry
        clock.now += 10'000;
        return viewport()->grab().toImage();
    };
    for (const ViewMode mode : {ViewMode::list, ViewMode::grid}) {
        view.setViewMode(mode);
        for (const auto brightness :
             {AppTheme::Brightness::dark, AppTheme::Brightness::light, AppTheme::Brightness::dark,
              AppTheme::Brightness::light}) {
            SCOPED_TRACE(testing::Message() << "grid " << (mode == ViewMode::grid) << " dark "
                                            << (brightness == AppTheme::Brightness::dark));
            AppTheme::apply(brightness);
            QApplication::processEvents();
            const ThemeColors& colors = AppTheme::colors(brightness);
            const QImage image = picture();
            ASSERT_EQ(image.devicePixelRatio(), 1.0);
            const auto inImage = [&](const QRect& inView) {
                return QRect(inViewport(inView.topLeft()), inView.size());
            };
            const QRect item = inImage(view.itemRect(1));
            // Between the first two cards (grid) or beside the row's shape (list): the view.
            const QPoint gap = mode == ViewMode::grid
                                   ? QPoint(inImage(view.itemRect(0)).right() + 4, item.center().y())
                                   : QPoint(item.left() + 2, item.center().y());
            // Names stand on the card (grid) or on the page (list).
            expectItemReadable(image, item, gap, mode == ViewMode::grid ? colors.card : colors.page,
                               colors, brightness == AppTheme::Brightness::dark);
        }
    }
}

TEST_F(DocumentCollectionViewTest, GridColumnsAreCentredWithOrWithoutTheScrollBar) {
    ScopedAppTheme restore(AppTheme::Brightness::light);
    const auto margins = [this] {
        QApplication::processEvents();
        const QRect first = view.itemRect(0);
        int last = 0;
        while (last + 1 < view.model()->rowCount() && view.itemRect(last + 1).top() == first.top()) {
            ++last;
        }
        return std::pair{first.left(), view.width() - 1 - view.itemRect(last).right()};
    };
    for (const bool themed : {false, true}) {
        SCOPED_TRACE(themed ? "theme style sheet" : "plain style");
        qApp->setStyleSheet(themed ? AppTheme::styleSheet(AppTheme::Brightness::light) : QString());
        view.setDocuments(documents(30));
        view.setViewMode(ViewMode::grid);
        const auto [left, right] = margins();
        EXPECT_TRUE(view.listView()->verticalScrollBar()->isVisible());
        EXPECT_LE(std::abs(left - right), 1) << left << " " << right;

        // With a few documents the bar goes; the columns stay where they were.
        view.setDocuments(documents(7));
        const auto [fewLeft, fewRight] = margins();
        EXPECT_FALSE(view.listView()->verticalScrollBar()->isVisible());
        EXPECT_EQ(fewLeft, left);
        EXPECT_EQ(fewRight, right);
        view.setViewMode(ViewMode::list);
    }
}

TEST(GridCellLayout, TakesTheFewestColumnsThatKeepCardsWithin135) {
    for (int width = 40; width <= 2400; width += 7) {
        const GridCellLayout layout = GridCellLayout::forWidth(width);
        ASSERT_LE(layout.card.width(), GridCellLayout::kMaxCardWidth) << width;
        ASSERT_LE(layout.columns * layout.gridCell.width(), width) << width;
        ASSERT_EQ(layout.gridCell.width() - layout.card.width(), GridCellLayout::kSpacing);
        ASSERT_NEAR(double(layout.card.width()) / layout.card.height(), 0.88, 0.01) << width;
        if (layout.columns > 1) {
            // One column fewer would make the cards too wide.
            const int fewer = width / (layout.columns - 1) - GridCellLayout::kSpacing;
            ASSERT_GT(fewer, GridCellLayout::kMaxCardWidth) << width;
        }
    }
}

}  // namespace
