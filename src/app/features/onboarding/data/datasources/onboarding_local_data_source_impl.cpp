#include "features/onboarding/data/datasources/onboarding_local_data_source_impl.h"

#include "core/storage/settings_keys.h"
#include "core/storage/typed_box_reads.h"

OnboardingLocalDataSourceImpl::OnboardingLocalDataSourceImpl(
    std::shared_ptr<boxstore::Box> settingsBox)
    : m_box(std::move(settingsBox)) {}

bool OnboardingLocalDataSourceImpl::getOnboardingComplete() const {
    return TypedBoxReads::boolean(*m_box,
                                  QString::fromLatin1(SettingsKeys::kHasCompletedOnboarding))
        .value_or(false);
}

void OnboardingLocalDataSourceImpl::cacheOnboardingComplete() {
    m_box->put(SettingsKeys::kHasCompletedOnboarding, true);
}
