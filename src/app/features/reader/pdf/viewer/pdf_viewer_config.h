#pragma once

#include <QColor>
#include <QPointF>

#include <array>

// How the PDF viewer looks and moves. Lengths are logical pixels ("units").
struct PdfViewerConfig {
    // Space around the column of pages and between two pages.
    static constexpr double kPageSpacing = 8.0;
    static constexpr QRgb kBackground = 0xFF9E9E9E;

    // Page shadow: black at 54 %, offset (2, 2), blur radius 4, spread 2.
    static constexpr QRgb kShadowColor = 0x8A000000;
    static constexpr QPointF kShadowOffset{2.0, 2.0};
    static constexpr double kShadowBlurRadius = 4.0;
    static constexpr double kShadowSpread = 2.0;

    static constexpr int kArrowKeyStep = 25;

    // Zoom 1 fits the widest page to the view's width. Steps for zoom in / out; pinch and
    // Ctrl+wheel zoom continuously between the first and the last.
    static constexpr std::array<double, 8> kZoomSteps{0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    static constexpr double kMinZoom = kZoomSteps.front();
    static constexpr double kMaxZoom = kZoomSteps.back();
    // Ctrl+wheel: one notch (120 eighths of a degree) multiplies the zoom by this.
    static constexpr double kWheelZoomPerNotch = 1.25;
};
