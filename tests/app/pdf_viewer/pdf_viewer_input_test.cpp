#include <QContextMenuEvent>
#include <QNativeGestureEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include "pdf_viewer_fixture.h"

namespace pdf_viewer_tests {
namespace {

class PdfViewerInputTest : public PdfViewerTest {
protected:
    void SetUp() override {
        open(QList<QSizeF>(20, kLetter));
        viewer.goToPage(5);
    }

    void wheel(QPoint pos, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               QPoint pixelDelta = {}) {
        QWheelEvent event(QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), pixelDelta,
                          angleDelta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    }

    // The page point under a viewport position must stay there, give or take the whole-pixel
    // scroll position.
    void expectSamePagePoint(const std::pair<int, QPointF>& before, QPoint pos) {
        const auto after = viewer.mapToPage(pos);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->first, before.first);
        const double tolerance = 1.0 / viewer.layout().scale();
        EXPECT_NEAR(after->second.x(), before.second.x(), tolerance);
        EXPECT_NEAR(after->second.y(), before.second.y(), tolerance);
    }
};

TEST_F(PdfViewerInputTest, WheelScrollsByPixels) {
    const QPointF start = scroll();
    wheel({300, 300}, {0, -120});  // one notch towards the reader
    const double notch = scroll().y() - start.y();
    EXPECT_GE(notch, 50);
    EXPECT_LE(notch, 150);
    // A touchpad's pixel delta is taken as it is.
    wheel({300, 300}, {0, -24}, Qt::NoModifier, {0, -37});
    EXPECT_EQ(scroll().y(), start.y() + notch + 37);
    // Slow high-resolution wheels add up instead of being lost.
    const double before = scroll().y();
    for (int i = 0; i < 12; ++i) {
        wheel({300, 300}, {0, -10});
    }
    EXPECT_NEAR(scroll().y() - before, notch, 1.0);
}

TEST_F(PdfViewerInputTest, CtrlWheelZoomsAroundThePointer) {
    const QPoint pointer(200, 300);
    const auto before = viewer.mapToPage(pointer);
    ASSERT_TRUE(before);
    QSignalSpy changed(&viewer, &PdfViewer::changed);
    wheel(pointer, {0, 120}, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 1.25);
    EXPECT_EQ(changed.count(), 1);
    expectSamePagePoint(*before, pointer);
    wheel(pointer, {0, -120}, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 1.0);
    expectSamePagePoint(*before, pointer);
    // Narrower than the view, the column is centred: only the height keeps the point.
    wheel(pointer, {0, -120}, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 0.8);
    const auto after = viewer.mapToPage(pointer);
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->second.y(), before->second.y(), 1.0 / viewer.layout().scale());
    EXPECT_NEAR(viewer.drawnPageRect(after->first).center().x(), viewport()->width() / 2.0, 1.0);
}

TEST_F(PdfViewerInputTest, PinchZoomsAroundTheFingers) {
    const QPoint fingers(450, 200);
    const auto before = viewer.mapToPage(fingers);
    ASSERT_TRUE(before);
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                              QPointF(fingers), QPointF(fingers),
                              QPointF(viewport()->mapToGlobal(fingers)), 0.5, QPointF(), 1);
    QApplication::sendEvent(viewport(), &pinch);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 1.5);
    expectSamePagePoint(*before, fingers);
}

TEST_F(PdfViewerInputTest, LeftAndMiddleDragsPan) {
    const QPointF start = scroll();
    drag(Qt::LeftButton, {300, 500}, {300, 380});
    EXPECT_EQ(scroll(), start + QPointF(0, 120));
    drag(Qt::MiddleButton, {300, 380}, {300, 500});
    EXPECT_EQ(scroll(), start);
}

TEST_F(PdfViewerInputTest, AClaimedPressDoesNotPan) {
    QList<std::pair<QEvent::Type, int>> seen;
    QPointF pressedAt;
    viewer.setMouseInteraction([&](QMouseEvent* event, int page, QPointF point) {
        seen.append({event->type(), page});
        if (event->type() == QEvent::MouseButtonPress) {
            pressedAt = point;
        }
        return true;
    });
    const QPointF start = scroll();
    const QPoint press(300, 500);
    const auto expected = viewer.mapToPage(press);
    ASSERT_TRUE(expected);
    drag(Qt::LeftButton, press, {300, 300});
    EXPECT_EQ(scroll(), start) << "the handler took the drag (a text selection)";
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.first(), std::make_pair(QEvent::MouseButtonPress, expected->first));
    EXPECT_EQ(seen.last().first, QEvent::MouseButtonRelease);
    EXPECT_NEAR((pressedAt - expected->second).manhattanLength(), 0, 1e-6);

    // The middle button is never offered and always pans.
    seen.clear();
    drag(Qt::MiddleButton, {300, 500}, {300, 400});
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(scroll(), start + QPointF(0, 100));
}

TEST_F(PdfViewerInputTest, AnUnclaimedPressStillPansAndThePageIndexIsMinusOneOffThePages) {
    QList<int> pages;
    viewer.setMouseInteraction([&](QMouseEvent* event, int page, QPointF) {
        if (event->type() == QEvent::MouseButtonPress) {
            pages.append(page);
        }
        return false;
    });
    const QPointF start = scroll();
    drag(Qt::LeftButton, {2, 500}, {2, 450});  // in the left margin
    EXPECT_EQ(pages, QList<int>{-1});
    EXPECT_EQ(scroll(), start + QPointF(0, 50));
}

TEST_F(PdfViewerInputTest, DoubleClickZoomsInOneStepAroundThePoint) {
    const QPoint point(150, 250);
    const auto before = viewer.mapToPage(point);
    ASSERT_TRUE(before);
    sendMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, point);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 1.25);
    expectSamePagePoint(*before, point);
}

TEST_F(PdfViewerInputTest, AClaimedDoubleClickDoesNotZoom) {
    viewer.setMouseInteraction([](QMouseEvent* event, int, QPointF) {
        return event->type() == QEvent::MouseButtonDblClick;
    });
    sendMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, {150, 250});
    EXPECT_DOUBLE_EQ(viewer.zoom(), 1.0);
}

TEST_F(PdfViewerInputTest, KeysScrollAndZoom) {
    const double top = scroll().y();
    const int view = viewport()->height();
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        double expectedY;
    };
    const Case cases[] = {
        {Qt::Key_Down, Qt::NoModifier, top + 25},
        {Qt::Key_Down, Qt::NoModifier, top + 50},
        {Qt::Key_Up, Qt::NoModifier, top + 25},
        {Qt::Key_PageDown, Qt::NoModifier, top + 25 + view},
        {Qt::Key_PageUp, Qt::NoModifier, top + 25},
        {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_End, Qt::NoModifier, double(viewer.verticalScrollBar()->maximum())},
    };
    for (const Case& c : cases) {
        QTest::keyClick(&viewer, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(scroll().y(), c.expectedY) << QKeySequence(c.key).toString().toStdString();
    }
    QTest::keyClick(&viewer, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 1.25);
    QTest::keyClick(&viewer, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 1.5);
    const double left = scroll().x();
    QTest::keyClick(&viewer, Qt::Key_Right);
    EXPECT_EQ(scroll().x(), left + 25);
    QTest::keyClick(&viewer, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 1.25);
    QTest::keyClick(&viewer, Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 1.0);
}

TEST_F(PdfViewerInputTest, ContextMenuReportsThePagePoint) {
    QSignalSpy requested(&viewer, &PdfViewer::contextMenuRequested);
    const QPoint pos(300, 300);
    const auto hit = viewer.mapToPage(pos);
    ASSERT_TRUE(hit);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport()->mapToGlobal(pos));
    QApplication::sendEvent(viewport(), &event);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toPoint(), viewport()->mapToGlobal(pos));
    EXPECT_EQ(requested.at(0).at(1).toInt(), hit->first);
    EXPECT_EQ(requested.at(0).at(2).toPointF(), hit->second);
}

}  // namespace
}  // namespace pdf_viewer_tests
