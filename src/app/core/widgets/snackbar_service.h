#pragma once

#include <QString>

class QWidget;

// Short messages at the bottom of the window of `context`, one at a time per window: showing a
// message removes the one shown before. UI thread only.
class SnackbarService {
public:
    // The toolkit's standard display time.
    static constexpr int kDisplayDurationMs = 4000;

    static void showInfo(QWidget* context, const QString& message);
    static void showSuccess(QWidget* context, const QString& message);
    static void showError(QWidget* context, const QString& message);

    // The snack bar shown in `window` (any widget of it will do), or nullptr. Its text is in the
    // QLabel named "snackbarMessage"; it is a Snackbar (core/widgets/snackbar.h).
    static QWidget* current(QWidget* window);

    // Tests shorten the display time; 0 or less restores kDisplayDurationMs.
    static void setDisplayDurationForTesting(int durationMs);
};
