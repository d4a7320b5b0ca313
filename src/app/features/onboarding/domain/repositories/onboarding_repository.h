#pragma once

// Whether the user has been through the introduction. Synchronous; UI thread. Store failures
// are thrown.
class OnboardingRepository {
public:
    virtual ~OnboardingRepository() = default;

    virtual bool hasCompletedOnboarding() const = 0;
    virtual void completeOnboarding() = 0;
};
