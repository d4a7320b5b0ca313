#pragma once

// Registers settings, onboarding, storage permission, the wake lock and sharing on `sl`: the
// state holders as factories, everything else as lazy singletons. Builds nothing. Needs the
// data sources (SettingsLocalDataSource, OnboardingLocalDataSource), PermissionService and,
// optionally, AnalyticsService registered before the first resolution, not before this call.
void registerSettingsFeatures();
