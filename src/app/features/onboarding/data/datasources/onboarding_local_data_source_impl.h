#pragma once

#include <memory>

#include "boxstore/box.h"
#include "features/onboarding/data/datasources/onboarding_local_data_source.h"

class OnboardingLocalDataSourceImpl : public OnboardingLocalDataSource {
public:
    // `settingsBox` is the open `settings` box (registered without an instance name).
    explicit OnboardingLocalDataSourceImpl(std::shared_ptr<boxstore::Box> settingsBox);

    bool getOnboardingComplete() const override;
    void cacheOnboardingComplete() override;

private:
    std::shared_ptr<boxstore::Box> m_box;
};
