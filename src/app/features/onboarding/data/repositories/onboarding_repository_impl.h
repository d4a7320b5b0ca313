#pragma once

#include <memory>

#include "features/onboarding/data/datasources/onboarding_local_data_source.h"
#include "features/onboarding/domain/repositories/onboarding_repository.h"

class OnboardingRepositoryImpl : public OnboardingRepository {
public:
    explicit OnboardingRepositoryImpl(std::shared_ptr<OnboardingLocalDataSource> dataSource);

    bool hasCompletedOnboarding() const override;
    void completeOnboarding() override;

private:
    std::shared_ptr<OnboardingLocalDataSource> m_dataSource;
};
