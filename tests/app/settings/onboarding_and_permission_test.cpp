#include <gtest/gtest.h>

#include "core/storage/settings_keys.h"
#include "features/onboarding/domain/usecases/check_onboarding_status_use_case.h"
#include "features/onboarding/presentation/cubit/onboarding_cubit.h"
#include "features/permission/presentation/cubit/permission_cubit.h"
#include "settings_test_support.h"

using namespace settings_tests;
using boxstore::Value;

namespace {

class OnboardingCubitTest : public ::testing::Test {
protected:
    RegisteredSettings m_app;
};

TEST_F(OnboardingCubitTest, FollowsThePagesAndStoresCompletion) {
    auto cubit = sl.get<OnboardingCubit>();
    EXPECT_EQ(cubit->state(), OnboardingState(OnboardingInitial{0}));
    EXPECT_EQ(m_app.eventNames(), QStringList{"onboarding_started"});
    EXPECT_FALSE(sl.get<CheckOnboardingStatusUseCase>()->call());

    cubit->pageChanged(1);
    cubit->pageChanged(2);
    EXPECT_EQ(cubit->state(), OnboardingState(OnboardingInitial{2}));
    EXPECT_EQ(m_app.analytics->events.back().value(QStringLiteral("page_index")).toInt(), 2);

    cubit->completeOnboarding();
    EXPECT_EQ(cubit->state(), OnboardingState(OnboardingCompleted{2}));
    EXPECT_EQ(m_app.settings->get(SettingsKeys::kHasCompletedOnboarding), Value(true));
    EXPECT_TRUE(sl.get<CheckOnboardingStatusUseCase>()->call());
    EXPECT_EQ(m_app.eventNames(), (QStringList{"onboarding_started", "onboarding_page_viewed",
                                               "onboarding_page_viewed", "onboarding_completed"}));
}

TEST_F(OnboardingCubitTest, SkippingOnTheFirstPageCompletesAtPageZero) {
    auto cubit = sl.get<OnboardingCubit>();
    cubit->completeOnboarding();
    EXPECT_EQ(cubit->state(), OnboardingState(OnboardingCompleted{0}));
    EXPECT_NE(cubit->state(), OnboardingState(OnboardingInitial{0}));
}

TEST_F(OnboardingCubitTest, FailedStoreLeavesTheIntroductionInPlace) {
    auto cubit = sl.get<OnboardingCubit>();
    cubit->pageChanged(1);
    int emitted = 0;
    Subscription subscription = cubit->listen([&](const OnboardingState&) { ++emitted; });
    m_app.settings->close();
    EXPECT_NO_THROW(cubit->completeOnboarding());
    EXPECT_EQ(cubit->state(), OnboardingState(OnboardingInitial{1}));
    EXPECT_EQ(emitted, 0);
}

TEST_F(OnboardingCubitTest, EachIntroductionGetsItsOwnHolder) {
    EXPECT_NE(sl.get<OnboardingCubit>(), sl.get<OnboardingCubit>());
    EXPECT_EQ(m_app.eventNames(), (QStringList{"onboarding_started", "onboarding_started"}));
}

// Answers what it is told to; counts the settings pages opened.
class FakePermissionRepository : public PermissionRepository {
public:
    bool checkStoragePermission() const override { return granted; }
    bool requestStoragePermission() override { return granted; }
    bool openAppSettings() override {
        ++opened;
        return true;
    }
    bool granted = true;
    int opened = 0;
};

class PermissionCubitTest : public ::testing::Test {
protected:
    std::unique_ptr<PermissionCubit> makeCubit() {
        return std::make_unique<PermissionCubit>(
            PermissionCubit::UseCases{std::make_shared<CheckPermissionUseCase>(m_repository),
                                      std::make_shared<RequestPermissionUseCase>(m_repository),
                                      std::make_shared<OpenAppSettingsUseCase>(m_repository)},
            m_app.analytics);
    }

    RegisteredSettings m_app;
    std::shared_ptr<FakePermissionRepository> m_repository =
        std::make_shared<FakePermissionRepository>();
};

TEST_F(PermissionCubitTest, CheckAtCreationAndRequestMapTheAnswer) {
    const struct {
        bool granted;
        PermissionState afterCheck;
        PermissionState afterRequest;
        const char* loggedStatus;
    } cases[] = {
        {true, PermissionGranted{}, PermissionGranted{}, "granted"},
        {false, PermissionDenied{}, PermissionPermanentlyDenied{}, "permanently_denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loggedStatus);
        m_repository->granted = c.granted;
        m_app.analytics->events.clear();
        auto cubit = makeCubit();
        EXPECT_EQ(cubit->state(), c.afterCheck);
        cubit->requestPermission();
        EXPECT_EQ(cubit->state(), c.afterRequest);
        EXPECT_EQ(m_app.eventNames(), (QStringList{"permission_requested", "permission_result"}));
        EXPECT_EQ(m_app.analytics->events.back().value(QStringLiteral("status")).toString(),
                  QString::fromLatin1(c.loggedStatus));
    }
}

TEST_F(PermissionCubitTest, NothingIsEmittedOrReportedAfterClose) {
    m_repository->granted = false;
    auto cubit = makeCubit();
    int emitted = 0;
    Subscription subscription = cubit->listen([&](const PermissionState&) { ++emitted; });
    cubit->close();
    m_repository->granted = true;
    cubit->checkPermission();
    cubit->requestPermission();
    EXPECT_EQ(cubit->state(), PermissionState(PermissionDenied{}));
    EXPECT_EQ(emitted, 0);
    EXPECT_FALSE(m_app.eventNames().contains(QStringLiteral("permission_result")));
}

TEST_F(PermissionCubitTest, TheRegisteredHolderIsGrantedAndForwardsOpenSettings) {
    auto cubit = sl.get<PermissionCubit>();
    EXPECT_EQ(cubit->state(), PermissionState(PermissionGranted{}));
    // The registered service's opener answers false: nothing is thrown or shown.
    EXPECT_NO_THROW(cubit->openSettings());
    EXPECT_EQ(m_app.settingsPagesOpened, 1);
    EXPECT_EQ(m_app.eventNames(), QStringList{"permission_open_settings"});
    EXPECT_NE(sl.get<PermissionCubit>(), cubit);
}

}  // namespace
