#include "features/onboarding/data/repositories/onboarding_repository_impl.h"

OnboardingRepositoryImpl::OnboardingRepositoryImpl(
    std::shared_ptr<OnboardingLocalDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

bool OnboardingRepositoryImpl::hasCompletedOnboarding() const {
    return m_dataSource->getOnboardingComplete();
}

void OnboardingRepositoryImpl::completeOnboarding() {
    m_dataSource->cacheOnboardingComplete();
}
