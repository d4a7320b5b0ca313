#pragma once

#include <QPointF>

#include <functional>

class PdfViewer;
class QKeyEvent;
class QMouseEvent;
class QNativeGestureEvent;
class QWheelEvent;

// Turns mouse, wheel, pinch and key events of the viewer into scrolling and zooming. A page
// interaction handler (text selection, later) is asked first about every mouse event except
// middle-button ones; what it claims does not pan or zoom. UI thread.
class PdfViewerInput {
public:
    // Mouse event in viewport coordinates, the page under it (-1 outside every page) and the
    // point on that page in points. Returns true when it handled the event.
    using MouseInteraction = std::function<bool(QMouseEvent*, int pageIndex, QPointF pagePoint)>;

    explicit PdfViewerInput(PdfViewer& viewer);

    void setMouseInteraction(MouseInteraction interaction);
    bool isPanning() const { return m_panButton != Qt::NoButton; }
    void cancel();

    // Each returns true when it used the event.
    bool mousePress(QMouseEvent* event);
    bool mouseMove(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);
    bool mouseDoubleClick(QMouseEvent* event);
    bool wheel(QWheelEvent* event);
    bool nativeGesture(QNativeGestureEvent* event);
    bool keyPress(QKeyEvent* event);

private:
    bool offerToInteraction(QMouseEvent* event) const;

    PdfViewer& m_viewer;
    MouseInteraction m_interaction;
    Qt::MouseButton m_panButton = Qt::NoButton;
    QPointF m_lastPanPosition;
    // Wheel distance below one pixel, kept so slow high-resolution wheels still scroll.
    QPointF m_wheelRemainder;
};
