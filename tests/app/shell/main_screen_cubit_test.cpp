#include <gtest/gtest.h>

#include "app/cubit/main_screen_cubit.h"
#include "app/splash_decision.h"

TEST(MainScreenCubitTest, TwoBackActionsWithinTwoWholeSecondsExit) {
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'000'000);
    MainScreenCubit cubit(0, [&] { return now; });
    struct Step {
        qint64 afterMs;
        bool exits;
    };
    // 1.5 s apart exits; 2.5 s apart shows the hint again; 1.999 s rounds down to 1 and exits.
    const Step steps[] = {{0, false}, {2500, false}, {1500, true}};
    for (const Step& step : steps) {
        now = now.addMSecs(step.afterMs);
        EXPECT_EQ(cubit.onBackPressed(), step.exits) << step.afterMs;
    }
    MainScreenCubit edge(0, [&] { return now; });
    EXPECT_FALSE(edge.onBackPressed());
    now = now.addMSecs(2000);
    EXPECT_FALSE(edge.onBackPressed()) << "exactly 2 s is not within 2 whole seconds";
    now = now.addMSecs(1999);
    EXPECT_TRUE(edge.onBackPressed());
}

TEST(SplashDecisionTest, HandedOverDocumentThenLanguageThenOnboarding) {
    struct Row {
        bool pending, languageChosen, onboardingCompleted;
        SplashRoute expected;
    };
    const Row rows[] = {
        {true, false, false, SplashRoute::openHandedOverDocument},
        {true, true, true, SplashRoute::openHandedOverDocument},
        {false, false, true, SplashRoute::language},
        {false, true, true, SplashRoute::home},
        {false, true, false, SplashRoute::onboarding},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(decideSplashRoute(row.pending, row.languageChosen, row.onboardingCompleted), row.expected);
    }
}
