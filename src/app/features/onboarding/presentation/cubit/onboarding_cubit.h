#pragma once

#include <memory>

#include "core/bloc/cubit.h"
#include "features/onboarding/domain/usecases/complete_onboarding_use_case.h"
#include "features/onboarding/presentation/cubit/onboarding_state.h"

class AnalyticsService;

// The introduction pages: follows the page shown and records completion. Created for one
// introduction page and closed with it. UI thread.
class OnboardingCubit : public Cubit<OnboardingState> {
public:
    // `analytics` may be null: then nothing is logged.
    OnboardingCubit(std::shared_ptr<CompleteOnboardingUseCase> completeOnboarding,
                    std::shared_ptr<AnalyticsService> analytics);

    void pageChanged(int index);
    // Stores the flag, then moves to OnboardingCompleted. When the store fails the state stays
    // as it is, so the introduction remains; the failure goes to the developer log only.
    void completeOnboarding();

private:
    std::shared_ptr<CompleteOnboardingUseCase> m_completeOnboarding;
    std::shared_ptr<AnalyticsService> m_analytics;
};
