#pragma once

// Whether the first-run pages were completed, under "hasCompletedOnboarding" in the `settings`
// box. Synchronous; call from the UI thread.
class OnboardingLocalDataSource {
public:
    virtual ~OnboardingLocalDataSource() = default;

    // False when missing; throws StoredValueTypeError when the key holds a non-boolean.
    virtual bool getOnboardingComplete() const = 0;
    // Stores true. Throws boxstore::BoxStoreError when the write fails.
    virtual void cacheOnboardingComplete() = 0;
};
