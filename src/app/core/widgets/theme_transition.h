#pragma once

#include <functional>

class QWidget;

// Cross-fades a widget from its current look to the look after `change` (a new theme): the old
// picture lies over the widget and fades out over AppTheme::kTransitionMs, then goes away.
class ThemeTransition {
public:
    // Runs `change` at once; without a visible root there is nothing to fade.
    static void run(QWidget* root, std::function<void()> change);
};
