#pragma once

#include <QSize>

// A measuring switch for start-up: with VELMORA_EXIT_AFTER_FIRST_PAGE=1 in the environment the
// program prints how long it took to paint page 1 of a document in the reader and exits right
// there, so that a benchmark can time the whole process beside another program's. Without the
// variable it does nothing. UI thread.
class StartupProbe {
public:
    // Whether the reader's first paint of page 1 is awaited (the variable is set and it has not
    // happened yet).
    static bool awaitsFirstPage();
    // Page 1 was painted with its image of `pixelSize`: prints "first page painted <ms> ms
    // after start at <width>x<height> px" and ends the process at once (no clean-up; only the
    // measured run uses this).
    static void firstPagePainted(QSize pixelSize);
};
