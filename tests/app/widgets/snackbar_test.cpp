#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/floating_action_button.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/snackbar_service.h"
#include "widget_test_support.h"

namespace {

QString shownText(QWidget* window) {
    QWidget* bar = SnackbarService::current(window);
    auto* label = bar ? bar->findChild<QLabel*>(QStringLiteral("snackbarMessage")) : nullptr;
    return label ? label->text() : QString();
}

class SnackbarTest : public ::testing::Test {
protected:
    void TearDown() override { SnackbarService::setDisplayDurationForTesting(0); }
};

TEST_F(SnackbarTest, ASecondMessageReplacesTheFirst) {
    auto window = makeShownWindow();
    SnackbarService::showInfo(window.get(), QStringLiteral("First"));
    EXPECT_EQ(shownText(window.get()), QStringLiteral("First"));

    SnackbarService::showError(window.get(), QStringLiteral("Second"));
    EXPECT_EQ(shownText(window.get()), QStringLiteral("Second"));
    QTest::qWait(50);  // let the replaced one be deleted
    int visibleBars = 0;
    for (QWidget* child : window->findChildren<QWidget*>(QStringLiteral("snackbar"))) {
        visibleBars += child->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(visibleBars, 1);
}

TEST_F(SnackbarTest, EachKindShowsItsIconAndColour) {
    const ThemeColors& colors = AppTheme::colors();
    struct Case {
        void (*show)(QWidget*, const QString&);
        MaterialIcon icon;
        QColor color;
    };
    const Case cases[] = {
        {&SnackbarService::showInfo, MaterialIcon::info, colors.accentText},
        {&SnackbarService::showSuccess, MaterialIcon::checkCircle, QColor("#43A047")},
        {&SnackbarService::showError, MaterialIcon::error, QColor("#E53935")},
    };
    auto window = makeShownWindow();
    for (const Case& c : cases) {
        c.show(window.get(), QStringLiteral("Message"));
        QWidget* bar = SnackbarService::current(window.get());
        ASSERT_NE(bar, nullptr);
        auto* icon = bar->findChild<IconView*>(QStringLiteral("snackbarIcon"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->icon(), c.icon);
        EXPECT_EQ(icon->color(), c.color);
    }
}

TEST_F(SnackbarTest, FloatsAtTheBottomWithoutTakingFocusAndGoesAway) {
    SnackbarService::setDisplayDurationForTesting(100);
    auto window = makeShownWindow();
    auto* layout = new QVBoxLayout(window.get());
    auto* field = new QLineEdit(window.get());
    layout->addWidget(field);
    layout->addStretch();
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));

    SnackbarService::showSuccess(field, QStringLiteral("Saved"));
    QWidget* bar = SnackbarService::current(window.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), window.get());
    EXPECT_GT(bar->geometry().top(), window->height() / 2);
    EXPECT_LE(bar->geometry().bottom(), window->height());
    EXPECT_TRUE(field->hasFocus());

    EXPECT_TRUE(waitUntil([&] { return SnackbarService::current(window.get()) == nullptr; }));
}

TEST_F(SnackbarTest, StaysAboveABottomBar) {
    auto window = makeShownWindow();
    auto* bar = new QWidget(window.get());
    bar->setProperty("role", QStringLiteral("bottomBar"));
    bar->setGeometry(0, 786, 665, 64);
    bar->show();
    SnackbarService::showInfo(window.get(), QStringLiteral("Above"));
    EXPECT_LE(SnackbarService::current(window.get())->geometry().bottom(), 786);
}

TEST_F(SnackbarTest, MakesRoomForAFloatingButtonThatComesAndGoes) {
    auto window = makeShownWindow();
    auto* button = new FloatingActionButton(MaterialIcon::add, window.get());
    button->move(580, 700);
    button->hide();
    SnackbarService::showInfo(window.get(), QStringLiteral("Saved"));
    QWidget* snackbar = SnackbarService::current(window.get());
    const int low = snackbar->geometry().bottom();
    EXPECT_GT(low, 700);

    button->show();
    EXPECT_LT(snackbar->geometry().bottom(), 700);
    button->hide();
    EXPECT_EQ(snackbar->geometry().bottom(), low);
}

}  // namespace
