#pragma once

#include <memory>

#include "features/onboarding/domain/repositories/onboarding_repository.h"

// Whether the introduction was completed or skipped before (the splash screen's choice).
class CheckOnboardingStatusUseCase {
public:
    explicit CheckOnboardingStatusUseCase(std::shared_ptr<OnboardingRepository> repository);

    bool call();

private:
    std::shared_ptr<OnboardingRepository> m_repository;
};
