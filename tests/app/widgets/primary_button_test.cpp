#include <gtest/gtest.h>
#include <QVBoxLayout>
#include <algorithm>

#include "core/widgets/primary_button.h"
#include "widget_test_support.h"

namespace {

TEST(PrimaryButtonTest, DisabledUntilItHasAnAction) {
    PrimaryButton button(QStringLiteral("Open"));
    EXPECT_FALSE(button.isEnabled());
    button.setAction([] {});
    EXPECT_TRUE(button.isEnabled());
    button.setAction(nullptr);
    EXPECT_FALSE(button.isEnabled());
}

TEST(PrimaryButtonTest, ClickRunsTheAction) {
    auto window = makeShownWindow();
    auto* layout = new QVBoxLayout(window.get());
    int runs = 0;
    auto* button = new PrimaryButton(QStringLiteral("Open"), [&runs] { ++runs; });
    layout->addWidget(button);
    layout->addStretch();
    QTest::qWait(10);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);

    // A button without an action ignores clicks.
    button->setAction(nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

TEST(PrimaryButtonTest, FullWidthSpansTheRowAndCompactHasNoFixedHeight) {
    // With the theme's style sheet, whose button rules must not undo the fixed height.
    ScopedAppTheme theme(AppTheme::Brightness::light);
    auto window = makeShownWindow();
    auto* layout = new QVBoxLayout(window.get());
    auto* full = new PrimaryButton(QStringLiteral("Continue"), [] {});
    full->setFullWidth(true);
    auto* compact = new PrimaryButton(QStringLiteral("Retry"), [] {});
    compact->setCompact(true);
    compact->setFullWidth(true);
    layout->addWidget(full);
    layout->addWidget(compact);
    layout->addStretch();
    QTest::qWait(10);
    const int rowWidth = window->contentsRect().width() - layout->contentsMargins().left() -
                         layout->contentsMargins().right();
    EXPECT_EQ(full->height(), PrimaryButton::kFullWidthHeight);
    EXPECT_EQ(full->width(), rowWidth);
    EXPECT_EQ(compact->width(), rowWidth);
    EXPECT_LT(compact->height(), PrimaryButton::kFullWidthHeight);
}

// How far apart two colours are in their most different channel.
int channelDistance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

TEST(PrimaryButtonTest, PaintsItsLabelInTheThemesOnPrimaryColour) {
    for (const auto brightness : {AppTheme::Brightness::light, AppTheme::Brightness::dark}) {
        SCOPED_TRACE(brightness == AppTheme::Brightness::dark ? "dark" : "light");
        ScopedAppTheme theme(brightness);
        const ThemeColors& colors = AppTheme::colors(brightness);
        auto window = makeShownWindow();
        auto* layout = new QVBoxLayout(window.get());
        auto* button = new PrimaryButton(QStringLiteral("Get Started"), [] {});
        button->setFullWidth(true);
        layout->addWidget(button);
        layout->addStretch();
        QTest::qWait(10);

        const QImage image = button->grab().toImage();
        const QPoint middle(image.width() / 2, image.height() / 2);
        // The fill beside the label, then the ink that differs most from it.
        const QColor fill = image.pixelColor(12, middle.y());
        EXPECT_EQ(fill.rgb(), colors.primary.rgb());
        QColor ink = fill;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (channelDistance(pixel, fill) > channelDistance(ink, fill)) {
                    ink = pixel;
                }
            }
        }
        EXPECT_LE(channelDistance(ink, colors.onPrimary), 24)
            << ink.name().toStdString() << " vs " << colors.onPrimary.name().toStdString();
    }
}

}  // namespace
