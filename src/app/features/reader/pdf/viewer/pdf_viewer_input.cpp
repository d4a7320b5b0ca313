#include "features/reader/pdf/viewer/pdf_viewer_input.h"

#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/pdf/viewer/pdf_viewer_config.h"
#include "features/reader/pdf/viewer/pdf_zoom_steps.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {
// Qt reports wheel rotation in eighths of a degree; one notch is 15 degrees.
constexpr double kAnglePerNotch = 120.0;
}  // namespace

PdfViewerInput::PdfViewerInput(PdfViewer& viewer) : m_viewer(viewer) {}

void PdfViewerInput::setMouseInteraction(MouseInteraction interaction) {
    m_interaction = std::move(interaction);
}

void PdfViewerInput::cancel() {
    if (m_panButton != Qt::NoButton) {
        m_panButton = Qt::NoButton;
        m_viewer.viewport()->unsetCursor();
    }
    m_wheelRemainder = {};
}

bool PdfViewerInput::offerToInteraction(QMouseEvent* event) const {
    if (!m_interaction) {
        return false;
    }
    const auto hit = m_viewer.mapToPage(event->position().toPoint());
    return hit ? m_interaction(event, hit->first, hit->second) : m_interaction(event, -1, {});
}

bool PdfViewerInput::mousePress(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton && offerToInteraction(event)) {
        return true;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) {
        return false;
    }
    if (m_panButton == Qt::NoButton) {
        m_panButton = event->button();
        m_lastPanPosition = event->globalPosition();
        m_viewer.viewport()->setCursor(Qt::ClosedHandCursor);
    }
    return true;
}

bool PdfViewerInput::mouseMove(QMouseEvent* event) {
    if (m_panButton != Qt::MiddleButton && offerToInteraction(event)) {
        return true;
    }
    if (m_panButton == Qt::NoButton) {
        return false;
    }
    const QPointF delta = event->globalPosition() - m_lastPanPosition;
    m_lastPanPosition = event->globalPosition();
    m_viewer.scrollBy(-delta);
    return true;
}

bool PdfViewerInput::mouseRelease(QMouseEvent* event) {
    const bool endsPan = event->button() == m_panButton;
    if (endsPan) {
        m_panButton = Qt::NoButton;
        m_viewer.viewport()->unsetCursor();
    }
    if (event->button() != Qt::MiddleButton && offerToInteraction(event)) {
        return true;
    }
    return endsPan;
}

bool PdfViewerInput::mouseDoubleClick(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton && offerToInteraction(event)) {
        return true;
    }
    if (event->button() != Qt::LeftButton) {
        return false;
    }
    m_viewer.zoomAt(PdfZoomSteps::next(m_viewer.zoom()), event->position());
    return true;
}

bool PdfViewerInput::wheel(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const double notches = event->angleDelta().y() / kAnglePerNotch;
        if (notches != 0.0) {
            const double factor = std::pow(PdfViewerConfig::kWheelZoomPerNotch, notches);
            m_viewer.zoomAt(m_viewer.zoom() * factor, event->position());
        }
        return true;
    }
    // Touchpads report exact pixels; wheels report angles, scrolled at three arrow steps a notch
    // (the platform's lines per notch) so a mouse wheel covers a page in a few notches.
    QPointF delta;
    if (!event->pixelDelta().isNull()) {
        delta = event->pixelDelta();
    } else {
        const double pixelsPerNotch =
            QApplication::wheelScrollLines() * double(PdfViewerConfig::kArrowKeyStep);
        delta = QPointF(event->angleDelta()) / kAnglePerNotch * pixelsPerNotch;
    }
    if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0.0) {
        delta = QPointF(delta.y(), 0.0);
    }
    m_wheelRemainder += delta;
    const QPointF whole(std::trunc(m_wheelRemainder.x()), std::trunc(m_wheelRemainder.y()));
    m_wheelRemainder -= whole;
    if (!whole.isNull()) {
        m_viewer.scrollBy(-whole);
    }
    return true;
}

bool PdfViewerInput::nativeGesture(QNativeGestureEvent* event) {
    switch (event->gestureType()) {
        case Qt::ZoomNativeGesture:
            m_viewer.zoomAt(m_viewer.zoom() * (1.0 + event->value()), event->position());
            return true;
        case Qt::SmartZoomNativeGesture:
            m_viewer.zoomAt(PdfZoomSteps::next(m_viewer.zoom()), event->position());
            return true;
        default:
            return false;
    }
}

bool PdfViewerInput::keyPress(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    const QPointF centre = QRectF(m_viewer.viewport()->rect()).center();
    const double step = PdfViewerConfig::kArrowKeyStep;
    const double page = m_viewer.viewport()->height();
    if (control) {
        switch (event->key()) {
            case Qt::Key_Plus:
            case Qt::Key_Equal:
                m_viewer.zoomAt(PdfZoomSteps::next(m_viewer.zoom()), centre);
                return true;
            case Qt::Key_Minus:
                m_viewer.zoomAt(PdfZoomSteps::previous(m_viewer.zoom()), centre);
                return true;
            case Qt::Key_0:
                m_viewer.zoomAt(1.0, centre);
                return true;
            case Qt::Key_Home:
            case Qt::Key_End:
                break;  // same as without Ctrl
            default:
                return false;
        }
    }
    switch (event->key()) {
        case Qt::Key_Up:
            m_viewer.scrollBy({0, -step});
            return true;
        case Qt::Key_Down:
            m_viewer.scrollBy({0, step});
            return true;
        case Qt::Key_Left:
            m_viewer.scrollBy({-step, 0});
            return true;
        case Qt::Key_Right:
            m_viewer.scrollBy({step, 0});
            return true;
        case Qt::Key_PageUp:
            m_viewer.scrollBy({0, -page});
            return true;
        case Qt::Key_PageDown:
            m_viewer.scrollBy({0, page});
            return true;
        case Qt::Key_Space:
            m_viewer.scrollBy({0, (event->modifiers() & Qt::ShiftModifier) ? -page : page});
            return true;
        case Qt::Key_Home:
            m_viewer.verticalScrollBar()->setValue(0);
            return true;
        case Qt::Key_End:
            m_viewer.verticalScrollBar()->setValue(m_viewer.verticalScrollBar()->maximum());
            return true;
        default:
            return false;
    }
}
