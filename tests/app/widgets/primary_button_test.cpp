#include <gtest/gtest.h>
#include <QVBoxLayout>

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

}  // namespace
