#pragma once

#include <functional>

class QWidget;

// Asks for a document's web address and opens it in the reader. The shell registers it over the
// external feature's open-link dialog, so the Docs tab need not know that feature. UI thread.
struct OpenLinkPrompt {
    // Shows the prompt over `context`'s window and returns at once.
    std::function<void(QWidget* context)> present;

    // Through the registered prompt.
    static void show(QWidget* context);
};
