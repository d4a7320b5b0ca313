#include "app/registrations/register_settings.h"

#include <memory>

#include "app/registrations/register_use_case.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/screen_saver_wake_lock.h"
#include "core/services/share_dialog.h"
#include "core/services/share_service.h"
#include "core/utils/optional_analytics.h"
#include "features/onboarding/data/repositories/onboarding_repository_impl.h"
#include "features/onboarding/domain/usecases/check_onboarding_status_use_case.h"
#include "features/onboarding/presentation/cubit/onboarding_cubit.h"
#include "features/permission/data/repositories/permission_repository_impl.h"
#include "features/permission/presentation/cubit/permission_cubit.h"
#include "features/settings/data/repositories/settings_repository_impl.h"
#include "features/settings/presentation/cubit/settings_cubit.h"

namespace {

void registerOnboarding() {
    sl.registerFactory<OnboardingCubit>([] {
        return std::make_shared<OnboardingCubit>(sl.get<CompleteOnboardingUseCase>(),
                                                 analyticsIfRegistered());
    });
    registerUseCase<CompleteOnboardingUseCase, OnboardingRepository>();
    registerUseCase<CheckOnboardingStatusUseCase, OnboardingRepository>();
    sl.registerLazySingleton<OnboardingRepository>([] {
        return std::make_shared<OnboardingRepositoryImpl>(sl.get<OnboardingLocalDataSource>());
    });
}

void registerSharing() {
    sl.registerLazySingleton<ShareSheet>([] { return std::make_shared<ShareDialog>(); });
    sl.registerLazySingleton<ShareService>(
        [] { return std::make_shared<ShareService>(sl.get<ShareSheet>()); });
}

void registerSettings() {
    sl.registerLazySingleton<WakeLock>([] { return std::make_shared<ScreenSaverWakeLock>(); });
    sl.registerFactory<SettingsCubit>([] {
        return std::make_shared<SettingsCubit>(
            SettingsCubit::UseCases{.getThemeMode = sl.get<GetThemeModeUseCase>(),
                                    .saveThemeMode = sl.get<SaveThemeModeUseCase>(),
                                    .getLanguage = sl.get<GetLanguageUseCase>(),
                                    .saveLanguage = sl.get<SaveLanguageUseCase>(),
                                    .getKeepScreenOn = sl.get<GetKeepScreenOnUseCase>()},
            analyticsIfRegistered(), sl.get<WakeLock>());
    });
    registerUseCase<GetLanguageUseCase, SettingsRepository>();
    registerUseCase<SaveLanguageUseCase, SettingsRepository>();
    registerUseCase<GetThemeModeUseCase, SettingsRepository>();
    registerUseCase<SaveThemeModeUseCase, SettingsRepository>();
    registerUseCase<GetKeepScreenOnUseCase, SettingsRepository>();
    sl.registerLazySingleton<SettingsRepository>(
        [] { return std::make_shared<SettingsRepositoryImpl>(sl.get<SettingsLocalDataSource>()); });
}

void registerPermission() {
    sl.registerFactory<PermissionCubit>([] {
        return std::make_shared<PermissionCubit>(
            PermissionCubit::UseCases{.checkPermission = sl.get<CheckPermissionUseCase>(),
                                      .requestPermission = sl.get<RequestPermissionUseCase>(),
                                      .openAppSettings = sl.get<OpenAppSettingsUseCase>()},
            analyticsIfRegistered());
    });
    registerUseCase<CheckPermissionUseCase, PermissionRepository>();
    registerUseCase<RequestPermissionUseCase, PermissionRepository>();
    registerUseCase<OpenAppSettingsUseCase, PermissionRepository>();
    sl.registerLazySingleton<PermissionRepository>(
        [] { return std::make_shared<PermissionRepositoryImpl>(sl.get<PermissionService>()); });
}

}  // namespace

void registerSettingsFeatures() {
    registerOnboarding();
    registerSharing();
    registerSettings();
    registerPermission();
}
