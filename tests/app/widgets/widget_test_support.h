#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/theme/app_theme.h"

// A shown, active window the size of the application's.
inline std::unique_ptr<QWidget> makeShownWindow() {
    auto window = std::make_unique<QWidget>();
    window->resize(665, 850);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}

// Applies a theme for one test and then puts back the application's style sheet and palette.
class ScopedAppTheme {
public:
    explicit ScopedAppTheme(AppTheme::Brightness brightness) { AppTheme::apply(brightness); }
    ~ScopedAppTheme() {
        AppTheme::apply(m_brightness);
        qApp->setStyleSheet(m_styleSheet);
        QApplication::setPalette(m_palette);
    }
    ScopedAppTheme(const ScopedAppTheme&) = delete;
    ScopedAppTheme& operator=(const ScopedAppTheme&) = delete;

private:
    AppTheme::Brightness m_brightness = AppTheme::current();
    QString m_styleSheet = qApp->styleSheet();
    QPalette m_palette = QApplication::palette();
};

// Runs the event loop until `done` holds or a generous limit passes; returns `done()`.
template <typename Predicate>
bool waitUntil(Predicate done, int limitMs = 5000) {
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    return done();
}

// WCAG 2 relative luminance of an opaque colour.
inline double relativeLuminance(const QColor& color) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// WCAG 2 contrast ratio of two opaque colours, 1 to 21.
inline double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The grey pixel of `rect` in `image` that stands out most from `surface`: the ink of text in a
// list item (coloured badges and marks do not count).
inline QColor strongestGreyInk(const QImage& image, const QRect& rect, const QColor& surface) {
    QColor best = surface;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int spread = std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                               std::min({pixel.red(), pixel.green(), pixel.blue()});
            if (spread <= 16 && contrastRatio(pixel, surface) > contrastRatio(best, surface)) {
                best = pixel;
            }
        }
    }
    return best;
}

// Checks a painted document item (list row or grid card) in `image` for the theme `colors`: the
// pixel at `gap` shows the page, the item's fill at its left edge is `surface`, and the item's text
// stands out from that fill at least 4.5:1, lighter than it on a dark theme.
inline void expectItemReadable(const QImage& image, const QRect& item, const QPoint& gap,
                               const QColor& surface, const ThemeColors& colors, bool dark) {
    EXPECT_EQ(QColor(image.pixel(gap)).name().toStdString(), colors.page.name().toStdString());
    const QColor fill = image.pixelColor(item.left() + 3, item.center().y());
    EXPECT_EQ(fill.name().toStdString(), surface.name().toStdString());
    const QColor ink = strongestGreyInk(image, item, fill);
    EXPECT_GE(contrastRatio(ink, fill), 4.5) << ink.name().toStdString();
    EXPECT_EQ(relativeLuminance(ink) > relativeLuminance(fill), dark) << ink.name().toStdString();
}
