#include "app/registrations/register_support.h"

#include <QDateTime>
#include <memory>

#include "app/registrations/register_use_case.h"
#include "core/bloc/app_state_holders.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/cache_management_service.h"
#include "core/services/default_reader_service.h"
#include "core/storage/box_names.h"
#include "core/utils/app_folders.h"
#include "core/utils/optional_analytics.h"
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "features/default_reader/data/repositories/default_reader_repository_impl.h"
#include "features/default_reader/presentation/cubit/default_reader_cubit.h"
#include "features/faq/data/repositories/faq_repository_impl.h"
#include "features/faq/presentation/bloc/faq_bloc.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"
#include "features/settings/presentation/cubit/settings_cubit.h"
#include "features/storage_reset/data/repositories/storage_reset_repository_impl.h"
#include "features/support/presentation/bloc/support_form_bloc.h"
#include "features/storage_reset/presentation/cubit/storage_reset_cubit.h"

namespace {

// After a reset the shared lists and the settings show what the emptied boxes now hold. A holder
// no screen had started yet starts here and loads twice, which shows the same empty list.
void reloadSharedStateHolders() {
    AppStateHolders::of<SettingsCubit>().loadSettings();
    [[maybe_unused]] auto recent = AppStateHolders::of<RecentDocumentsCubit>().loadRecents();
    [[maybe_unused]] auto bookmarks = AppStateHolders::of<BookmarksCubit>().loadBookmarks();
}

void registerStorageReset() {
    sl.registerLazySingleton<CacheManagementService>([] {
        return std::make_shared<CacheManagementService>(
            [] { return AppFolders::current().temp; }, [] { return QDateTime::currentDateTimeUtc(); });
    });
    sl.registerFactory<StorageResetCubit>([] {
        return std::make_shared<StorageResetCubit>(
            StorageResetCubit::UseCases{.getCacheSize = sl.get<GetCacheSizeUseCase>(),
                                        .clearCache = sl.get<ClearCacheUseCase>(),
                                        .resetApplication = sl.get<ResetApplicationUseCase>()},
            analyticsIfRegistered(), reloadSharedStateHolders);
    });
    registerUseCase<GetCacheSizeUseCase, StorageResetRepository>();
    registerUseCase<ClearCacheUseCase, StorageResetRepository>();
    registerUseCase<ResetApplicationUseCase, StorageResetRepository>();
    sl.registerLazySingleton<StorageResetRepository>([] {
        auto named = [](const char* instance) { return sl.get<boxstore::Box>(QString::fromLatin1(instance)); };
        return std::make_shared<StorageResetRepositoryImpl>(
            sl.get<CacheManagementService>(),
            std::vector<std::shared_ptr<boxstore::Box>>{sl.get<boxstore::Box>(),
                                                        named(BoxNames::kRecentBox),
                                                        named(BoxNames::kBookmarkBox),
                                                        named(BoxNames::kReaderStateBox)},
            sl.isRegistered<LibraryContentSearch>() ? sl.get<LibraryContentSearch>() : nullptr);
    });
}

void registerFaq() {
    sl.registerFactory<FaqBloc>(
        [] { return std::make_shared<FaqBloc>(sl.get<GetFaqsUseCase>(), analyticsIfRegistered()); });
    registerUseCase<GetFaqsUseCase, FaqRepository>();
    registerUseCase<GetFaqVoteUseCase, FaqRepository>();
    registerUseCase<SaveFaqVoteUseCase, FaqRepository>();
    sl.registerLazySingleton<FaqRepository>(
        [] { return std::make_shared<FaqRepositoryImpl>(sl.get<FaqLocalDataSource>()); });
}

void registerSupportForms() {
    sl.registerFactory<SupportFormBloc>(
        [] { return std::make_shared<SupportFormBloc>(analyticsIfRegistered()); });
}

void registerDefaultReader() {
    sl.registerLazySingleton<DefaultReaderService>([] {
        return std::make_shared<DefaultReaderService>(DefaultReaderService::createChannel(),
                                                      sl.get<boxstore::Box>());
    });
    sl.registerFactory<DefaultReaderCubit>([] {
        return std::make_shared<DefaultReaderCubit>(
            DefaultReaderCubit::UseCases{
                .checkIsDefaultReader = sl.get<CheckIsDefaultReaderUseCase>(),
                .markSetupComplete = sl.get<MarkDefaultReaderSetupCompleteUseCase>(),
                .getPdfApps = sl.get<GetPdfAppsUseCase>(),
                .setPreferredPdfApp = sl.get<SetPreferredPdfAppUseCase>()},
            analyticsIfRegistered());
    });
    registerUseCase<CheckIsDefaultReaderUseCase, DefaultReaderRepository>();
    registerUseCase<MarkDefaultReaderSetupCompleteUseCase, DefaultReaderRepository>();
    registerUseCase<GetPdfAppsUseCase, DefaultReaderService>();
    registerUseCase<SetPreferredPdfAppUseCase, DefaultReaderService>();
    sl.registerLazySingleton<DefaultReaderRepository>([] {
        return std::make_shared<DefaultReaderRepositoryImpl>(sl.get<DefaultReaderService>(),
                                                             sl.get<DefaultReaderLocalDataSource>());
    });
}

}  // namespace

void registerSupportFeatures() {
    registerStorageReset();
    registerFaq();
    registerSupportForms();
    registerDefaultReader();
}
