#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>

#include "core/widgets/theme_transition.h"
#include "widget_test_support.h"

namespace {

QLabel* overlayOf(QWidget* root) {
    return root->findChild<QLabel*>(QStringLiteral("themeTransitionOverlay"),
                                    Qt::FindDirectChildrenOnly);
}

TEST(ThemeTransitionTest, AppliesTheChangeAndFadesTheOldPictureAway) {
    auto window = makeShownWindow();
    int changes = 0;
    ThemeTransition::run(window.get(), [&changes] { ++changes; });
    EXPECT_EQ(changes, 1);
    QPointer<QLabel> overlay = overlayOf(window.get());
    ASSERT_FALSE(overlay.isNull());
    EXPECT_EQ(overlay->geometry(), window->rect());
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));

    // A second change while the first still fades leaves a single overlay.
    ThemeTransition::run(window.get(), [&changes] { ++changes; });
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(waitUntil([&] { return overlay.isNull(); }));
    EXPECT_TRUE(waitUntil([&] { return overlayOf(window.get()) == nullptr; }));
}

TEST(ThemeTransitionTest, WithoutAVisibleRootTheChangeStillHappens) {
    int changes = 0;
    ThemeTransition::run(nullptr, [&changes] { ++changes; });
    QWidget hidden;
    ThemeTransition::run(&hidden, [&changes] { ++changes; });
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(overlayOf(&hidden), nullptr);
}

}  // namespace
