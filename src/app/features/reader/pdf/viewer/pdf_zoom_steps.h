#pragma once

// The zoom levels that zoom in / zoom out move between (PdfViewerConfig::kZoomSteps).
class PdfZoomSteps {
public:
    static double clamp(double zoom);
    // The first step above `zoom` (the largest step when none is above).
    static double next(double zoom);
    // The last step below `zoom` (the smallest step when none is below).
    static double previous(double zoom);
};
