#pragma once

#include <memory>

#include "core/bloc/cubit.h"
#include "features/permission/domain/usecases/check_permission_use_case.h"
#include "features/permission/domain/usecases/open_app_settings_use_case.h"
#include "features/permission/domain/usecases/request_permission_use_case.h"
#include "features/permission/presentation/cubit/permission_state.h"

class AnalyticsService;

// Storage access for the permission page; checks at once on creation. Created for that page and
// closed with it: answers that arrive after close() are dropped. UI thread.
class PermissionCubit : public Cubit<PermissionState> {
public:
    struct UseCases {
        std::shared_ptr<CheckPermissionUseCase> checkPermission;
        std::shared_ptr<RequestPermissionUseCase> requestPermission;
        std::shared_ptr<OpenAppSettingsUseCase> openAppSettings;
    };

    // `analytics` may be null: then nothing is logged.
    PermissionCubit(UseCases useCases, std::shared_ptr<AnalyticsService> analytics);

    void checkPermission();
    void requestPermission();
    // Nothing is shown when the settings page cannot be opened.
    void openSettings();

private:
    UseCases m_useCases;
    std::shared_ptr<AnalyticsService> m_analytics;
};
