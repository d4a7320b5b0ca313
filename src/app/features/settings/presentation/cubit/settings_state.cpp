#include "features/settings/presentation/cubit/settings_state.h"

SettingsState SettingsState::copyWith(Changes changes) const {
    SettingsState next;
    next.themeMode = changes.themeMode.value_or(themeMode);
    next.keepScreenOn = changes.keepScreenOn.value_or(keepScreenOn);
    next.languageCode = changes.languageCode ? std::move(*changes.languageCode) : languageCode;
    next.isLoading = changes.isLoading.value_or(isLoading);
    next.error = changes.error ? std::move(changes.error) : error;
    return next;
}
