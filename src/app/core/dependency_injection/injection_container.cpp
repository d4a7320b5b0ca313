#include "core/dependency_injection/injection_container.h"

#include <memory>

#include "core/dependency_injection/service_registry.h"
#include "core/services/analytics_service.h"
#include "core/services/crashlytics_service.h"
#include "core/services/external_document_coordinator.h"
#include "core/services/permission_service.h"
#include "core/services/window_service.h"
#include "core/storage/box_names.h"
#include "core/storage/box_store_service.h"
#include "platform/platform_registry.h"
#include "platform/window_manager.h"

namespace {

QString instanceName(const BoxNames::BoxDefinition& box) {
    return box.instanceName ? QString::fromLatin1(box.instanceName) : QString();
}

void registerServices() {
    sl.registerLazySingleton<CrashlyticsService>([] { return std::make_shared<CrashlyticsService>(); });
    sl.registerLazySingleton<AnalyticsService>([] { return std::make_shared<AnalyticsService>(); });
    sl.registerLazySingleton<PermissionService>([] { return std::make_shared<PermissionService>(); });
    sl.registerLazySingleton<ExternalDocumentCoordinator>([] {
        return std::make_shared<ExternalDocumentCoordinator>(ExternalDocumentCoordinator::createChannel());
    });
    sl.registerLazySingleton<WindowService>([] {
        return std::make_shared<WindowService>(
            platform::PlatformRegistry::instance().get<platform::WindowManager>());
    });
}

void registerBoxes() {
    boxstore::BoxStore& store = BoxStoreService::store();
    for (const BoxNames::BoxDefinition& box : BoxNames::kAllBoxes) {
        std::shared_ptr<boxstore::Box> handle = store.box(box.name);
        sl.registerLazySingleton<boxstore::Box>([handle] { return handle; }, instanceName(box));
    }
}

}  // namespace

void initDependencies() {
    registerServices();
    registerBoxes();
}
