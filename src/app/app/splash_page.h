#pragma once

#include "core/navigation/route_page.h"

// A centred progress indicator; 100 ms after it starts it sends the start where it belongs.
class SplashPage : public RoutePage {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 100;
    explicit SplashPage(QWidget* parent = nullptr);

private:
    void route();
    // Opens a handed-over PDF while the page waits (PdfWarmStart).
    void prepareHandedOverDocument();
};
