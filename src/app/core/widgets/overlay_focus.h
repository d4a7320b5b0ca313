#pragma once

class QWidget;

// Keeps keyboard focus inside a modal overlay (a sheet or dialog drawn over its window), which
// Qt's window modality does not cover because the overlay is a child widget.
class OverlayFocus {
public:
    // The first widget inside `root` that takes focus by Tab, or nullptr.
    static QWidget* first(QWidget* root);
    // Moves focus to the next (or previous) Tab stop inside `root`, wrapping around.
    // Returns false when `root` holds no Tab stop.
    static bool move(QWidget* root, bool next);
};
