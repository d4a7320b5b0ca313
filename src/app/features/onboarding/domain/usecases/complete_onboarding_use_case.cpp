#include "features/onboarding/domain/usecases/complete_onboarding_use_case.h"

CompleteOnboardingUseCase::CompleteOnboardingUseCase(
    std::shared_ptr<OnboardingRepository> repository)
    : m_repository(std::move(repository)) {}

void CompleteOnboardingUseCase::call() {
    m_repository->completeOnboarding();
}
