#include "features/onboarding/presentation/cubit/onboarding_cubit.h"

#include <QDebug>

#include <exception>

#include "core/services/analytics_service.h"

OnboardingCubit::OnboardingCubit(std::shared_ptr<CompleteOnboardingUseCase> completeOnboarding,
                                 std::shared_ptr<AnalyticsService> analytics)
    : Cubit(OnboardingInitial{0}),
      m_completeOnboarding(std::move(completeOnboarding)),
      m_analytics(std::move(analytics)) {
    if (m_analytics) {
        m_analytics->trackOnboardingStarted();
    }
}

void OnboardingCubit::pageChanged(int index) {
    if (m_analytics) {
        m_analytics->trackOnboardingPageViewed(index);
    }
    emit(OnboardingInitial{index});
}

void OnboardingCubit::completeOnboarding() {
    if (m_analytics) {
        m_analytics->trackOnboardingCompleted();
    }
    try {
        m_completeOnboarding->call();
    } catch (const std::exception& error) {
        qDebug() << "Storing the finished introduction failed:" << error.what();
        return;
    }
    emit(OnboardingCompleted{pageIndexOf(state())});
}
