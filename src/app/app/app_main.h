#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>

#include "core/storage/damaged_box_recovery.h"

// What the host gives the library when it starts it.
struct AppStartContext {
    // Receives the root of the user interface (ownership passes to the receiver).
    std::function<void(QWidget* root)> setRoot;
    // Told each start-up step as it begins; for diagnostics and tests.
    std::function<void(const QString& step)> onStep;
    // Shown to the user when start-up cannot go on (the stored data cannot be opened).
    std::function<void(const QString& message)> onFatalError;
    // Asked when a box's file is damaged: move it aside and start the box empty, or quit.
    // Without it a damaged box ends start-up like any other failure.
    DamagedBoxRecovery::Question onDamagedBox;
};

// The library's start-up sequence. Each step finishes before the next starts; the root is handed
// over only after the boxes are open, the registry is filled, the window is fixed and the host
// has been asked for a document it received before the library ran. Returns false when start-up
// ended early because the stored data could not be opened or the user chose to quit over a
// damaged box.
QCoro::Task<bool> appMain(AppStartContext context);
