#include "features/reader/pdf/viewer/pdf_zoom_steps.h"

#include "features/reader/pdf/viewer/pdf_viewer_config.h"

#include <algorithm>

namespace {
// A zoom reached by pinching may sit a hair below a step; treat it as on the step.
constexpr double kTolerance = 1e-3;
}  // namespace

double PdfZoomSteps::clamp(double zoom) {
    return std::clamp(zoom, PdfViewerConfig::kMinZoom, PdfViewerConfig::kMaxZoom);
}

double PdfZoomSteps::next(double zoom) {
    for (double step : PdfViewerConfig::kZoomSteps) {
        if (step > zoom + kTolerance) {
            return step;
        }
    }
    return PdfViewerConfig::kMaxZoom;
}

double PdfZoomSteps::previous(double zoom) {
    const auto& steps = PdfViewerConfig::kZoomSteps;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (*it < zoom - kTolerance) {
            return *it;
        }
    }
    return PdfViewerConfig::kMinZoom;
}
