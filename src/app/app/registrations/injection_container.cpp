#include "app/registrations/injection_container.h"

#include <memory>

#include "app/registrations/register_documents.h"
#include "app/registrations/register_notes.h"
#include "app/registrations/register_reader.h"
#include "app/registrations/register_settings.h"
#include "app/registrations/register_support.h"
#include "app/registrations/register_tts.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/analytics_service.h"
#include "core/services/crashlytics_service.h"
#include "core/services/download_service.h"
#include "core/services/external_document_coordinator.h"
#include "core/services/library_content_index_service.h"
#include "core/services/permission_service.h"
#include "core/services/window_service.h"
#include "core/storage/box_names.h"
#include "core/storage/box_store_service.h"
#include "core/web/web_excel_resolver_service.h"
#include "core/web/web_pdf_resolver_service.h"
#include "core/web/web_word_resolver_service.h"
#include "features/default_reader/data/datasources/default_reader_local_data_source_impl.h"
#include "features/faq/data/datasources/faq_local_data_source_impl.h"
#include "features/notes/data/datasources/notes_local_data_source_impl.h"
#include "features/onboarding/data/datasources/onboarding_local_data_source_impl.h"
#include "features/reader/data/datasources/reader_local_data_source_impl.h"
#include "features/settings/data/datasources/settings_local_data_source_impl.h"
#include "platform/platform_registry.h"
#include "platform/window_manager.h"

namespace {

QString instanceName(const BoxNames::BoxDefinition& box) {
    return box.instanceName ? QString::fromLatin1(box.instanceName) : QString();
}

std::shared_ptr<boxstore::Box> settingsBox() {
    return sl.get<boxstore::Box>();
}

std::shared_ptr<boxstore::Box> namedBox(const char* instanceName) {
    return sl.get<boxstore::Box>(QString::fromLatin1(instanceName));
}

void registerServices() {
    sl.registerLazySingleton<OnboardingLocalDataSource>(
        [] { return std::make_shared<OnboardingLocalDataSourceImpl>(settingsBox()); });
    sl.registerLazySingleton<CrashlyticsService>([] { return std::make_shared<CrashlyticsService>(); });
    sl.registerLazySingleton<AnalyticsService>([] { return std::make_shared<AnalyticsService>(); });
    sl.registerLazySingleton<PermissionService>([] { return std::make_shared<PermissionService>(); });
    sl.registerLazySingleton<DownloadService>([] { return std::make_shared<DownloadService>(); });
    sl.registerLazySingleton<LibraryContentSearch>([] { return std::make_shared<LibraryContentIndexService>(); });
    sl.registerLazySingleton<WebPdfResolverService>(
        [] { return std::make_shared<WebPdfResolverService>(sl.get<DownloadService>()); });
    sl.registerLazySingleton<WebWordResolverService>(
        [] { return std::make_shared<WebWordResolverService>(sl.get<DownloadService>()); });
    sl.registerLazySingleton<WebExcelResolverService>(
        [] { return std::make_shared<WebExcelResolverService>(sl.get<DownloadService>()); });
    sl.registerLazySingleton<ExternalDocumentCoordinator>([] {
        return std::make_shared<ExternalDocumentCoordinator>(ExternalDocumentCoordinator::createChannel());
    });
    sl.registerLazySingleton<WindowService>([] {
        return std::make_shared<WindowService>(
            platform::PlatformRegistry::instance().get<platform::WindowManager>());
    });
    sl.registerLazySingleton<SettingsLocalDataSource>(
        [] { return std::make_shared<SettingsLocalDataSourceImpl>(settingsBox()); });
    sl.registerLazySingleton<DefaultReaderLocalDataSource>(
        [] { return std::make_shared<DefaultReaderLocalDataSourceImpl>(settingsBox()); });
}

void registerStoredRecords() {
    sl.registerLazySingleton<ReaderLocalDataSource>([] {
        return std::make_shared<ReaderLocalDataSourceImpl>(namedBox(BoxNames::kReaderStateBox));
    });
    sl.registerLazySingleton<FaqLocalDataSource>([] {
        return std::make_shared<FaqLocalDataSourceImpl>(namedBox(BoxNames::kFaqVotesBox));
    });
    sl.registerLazySingleton<NotesLocalDataSource>([] {
        return std::make_shared<NotesLocalDataSourceImpl>(namedBox(BoxNames::kNotesBox),
                                                          namedBox(BoxNames::kNoteCategoriesBox),
                                                          settingsBox());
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

// Registrations follow the order of the app's registration table; each feature adds its own
// block as it is built.
void initDependencies() {
    registerServices();
    registerSettingsFeatures();
    registerDocumentFeatures();
    registerReaderFeatures();
    registerTtsFeatures();
    registerNotesFeatures();
    registerSupportFeatures();
    registerStoredRecords();
    registerBoxes();
}
