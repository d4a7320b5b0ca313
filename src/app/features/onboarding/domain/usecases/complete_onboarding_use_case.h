#pragma once

#include <memory>

#include "features/onboarding/domain/repositories/onboarding_repository.h"

// Records that the introduction is done, so later starts skip it.
class CompleteOnboardingUseCase {
public:
    explicit CompleteOnboardingUseCase(std::shared_ptr<OnboardingRepository> repository);

    void call();

private:
    std::shared_ptr<OnboardingRepository> m_repository;
};
