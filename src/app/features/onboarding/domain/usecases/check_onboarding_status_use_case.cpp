#include "features/onboarding/domain/usecases/check_onboarding_status_use_case.h"

CheckOnboardingStatusUseCase::CheckOnboardingStatusUseCase(
    std::shared_ptr<OnboardingRepository> repository)
    : m_repository(std::move(repository)) {}

bool CheckOnboardingStatusUseCase::call() {
    return m_repository->hasCompletedOnboarding();
}
