#include <gtest/gtest.h>
#include <QCheckBox>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "core/widgets/quick_action_button.h"
#include "core/widgets/settings_tile.h"
#include "widget_test_support.h"

namespace {

TEST(TilesTest, ClickEnterAndSpaceActivateThem) {
    auto window = makeShownWindow();
    auto* layout = new QVBoxLayout(window.get());
    auto* action = new QuickActionButton(MaterialIcon::share, QStringLiteral("Share"));
    auto* tile =
        new SettingsTile(MaterialIcon::palette, QStringLiteral("Theme"), QStringLiteral("Light"));
    layout->addWidget(action);
    layout->addWidget(tile);
    layout->addStretch();
    QTest::qWait(10);

    QSignalSpy actionClicks(action, &QuickActionButton::clicked);
    QSignalSpy tileClicks(tile, &SettingsTile::clicked);
    for (QWidget* target : {static_cast<QWidget*>(action), static_cast<QWidget*>(tile)}) {
        QTest::mouseClick(target, Qt::LeftButton);
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Space);
    }
    EXPECT_TRUE(waitUntil([&] { return actionClicks.count() == 3; }));
    EXPECT_EQ(tileClicks.count(), 3);
}

TEST(TilesTest, SettingsTileTextsAndTrailingWidget) {
    SettingsTile tile(MaterialIcon::language, QStringLiteral("Language"));
    EXPECT_TRUE(tile.subtitle().isEmpty());
    tile.setTitle(QStringLiteral("Sprache"));
    tile.setSubtitle(QStringLiteral("Deutsch"));
    EXPECT_EQ(tile.title(), QStringLiteral("Sprache"));
    EXPECT_EQ(tile.subtitle(), QStringLiteral("Deutsch"));

    auto* toggle = new QCheckBox;
    tile.setTrailingWidget(toggle);
    EXPECT_EQ(toggle->parentWidget(), &tile);
    EXPECT_EQ(tile.trailingWidget(), toggle);
}

}  // namespace
