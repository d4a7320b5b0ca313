#include "app/registrations/register_documents.h"

#include <memory>

#include "boxstore/box.h"
#include "app/registrations/register_use_case.h"
#include "app/state/shared_document_marks.h"
#include "core/bloc/app_state_holders.h"
#include "core/dependency_injection/service_registry.h"
#include "core/documents/document_collection.h"
#include "core/documents/recent_documents_recorder.h"
#include "core/navigation/open_link_prompt.h"
#include "core/storage/box_names.h"
#include "features/bookmarks/data/bookmark_document_collection.h"
#include "features/bookmarks/data/datasources/bookmark_local_data_source_impl.h"
#include "features/bookmarks/data/repositories/bookmark_repository_impl.h"
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "features/documents/data/datasources/document_local_data_source_impl.h"
#include "features/documents/data/repositories/document_repository_impl.h"
#include "features/documents/data/services/document_scanner_service.h"
#include "features/documents/domain/usecases/delete_document_use_case.h"
#include "features/documents/domain/usecases/rename_document_use_case.h"
#include "features/documents/domain/usecases/save_as_copy_use_case.h"
#include "features/documents/domain/usecases/scan_documents_use_case.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"
#include "features/documents/presentation/document_page_requests.h"
#include "features/external/presentation/open_url_dialog.h"
#include "features/file_info/data/repositories/file_info_repository_impl.h"
#include "features/file_info/presentation/cubit/file_info_cubit.h"
#include "features/pinned/data/datasources/pinned_local_data_source_impl.h"
#include "features/pinned/data/pinned_document_collection.h"
#include "features/pinned/data/repositories/pinned_repository_impl.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "features/recent/data/datasources/recent_local_data_source_impl.h"
#include "features/recent/data/recent_document_collection.h"
#include "features/recent/data/repositories/recent_repository_impl.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"

namespace {

using boxstore::Box;

std::shared_ptr<Box> settingsBox() {
    return sl.get<Box>();
}
std::shared_ptr<Box> box(const char* instanceName) {
    return sl.get<Box>(QString::fromLatin1(instanceName));
}

void registerDocuments() {
    sl.registerLazySingleton<DocumentRequests>(
        [] { return std::make_shared<DocumentPageRequests>(); });
    sl.registerLazySingleton<OpenLinkPrompt>([] {
        return std::make_shared<OpenLinkPrompt>(
            OpenLinkPrompt{[](QWidget* context) { OpenUrlDialog::present(context); }});
    });
    sl.registerLazySingleton<DocumentScannerService>(
        [] { return std::make_shared<DocumentScannerService>(); });
    sl.registerLazySingleton<AllDocumentsCubit>([] {
        return std::make_shared<AllDocumentsCubit>(sl.get<ScanDocumentsUseCase>(), settingsBox());
    });
    registerUseCase<ScanDocumentsUseCase, DocumentRepository>();
    registerUseCase<RenameDocumentUseCase, DocumentRepository>();
    registerUseCase<DeleteDocumentUseCase, DocumentRepository>();
    registerUseCase<SaveAsCopyUseCase, DocumentRepository>();
    sl.registerLazySingleton<DocumentRepository>([] {
        return std::make_shared<DocumentRepositoryImpl>(sl.get<DocumentLocalDataSource>(),
                                                        DocumentCollections::all());
    });
    sl.registerLazySingleton<DocumentLocalDataSource>([] {
        return std::make_shared<DocumentLocalDataSourceImpl>(sl.get<DocumentScannerService>());
    });
}

void registerCollections() {
    sl.registerLazySingleton<RecentDocumentsCubit>([] {
        return std::make_shared<RecentDocumentsCubit>(sl.get<AddRecentUseCase>(),
                                                      sl.get<ClearRecentsUseCase>(),
                                                      sl.get<GetRecentsUseCase>(), settingsBox());
    });
    sl.registerLazySingleton<BookmarksCubit>([] {
        return std::make_shared<BookmarksCubit>(sl.get<GetBookmarksUseCase>(),
                                                sl.get<RemoveAllBookmarksUseCase>(), settingsBox(),
                                                sl.get<ToggleBookmarkUseCase>());
    });
    sl.registerLazySingleton<PinnedDocumentsCubit>([] {
        return std::make_shared<PinnedDocumentsCubit>(sl.get<GetPinnedDocumentsUseCase>(),
                                                      sl.get<RemoveAllPinnedUseCase>(),
                                                      settingsBox(), sl.get<TogglePinUseCase>());
    });
    registerUseCase<GetRecentsUseCase, RecentRepository>();
    registerUseCase<AddRecentUseCase, RecentRepository>();
    registerUseCase<ClearRecentsUseCase, RecentRepository>();
    registerUseCase<GetBookmarksUseCase, BookmarkRepository>();
    registerUseCase<ToggleBookmarkUseCase, BookmarkRepository>();
    registerUseCase<RemoveAllBookmarksUseCase, BookmarkRepository>();
    registerUseCase<GetPinnedDocumentsUseCase, PinnedRepository>();
    registerUseCase<TogglePinUseCase, PinnedRepository>();
    registerUseCase<RemoveAllPinnedUseCase, PinnedRepository>();
    sl.registerLazySingleton<RecentRepository>(
        [] { return std::make_shared<RecentRepositoryImpl>(sl.get<RecentLocalDataSource>()); });
    sl.registerLazySingleton<BookmarkRepository>(
        [] { return std::make_shared<BookmarkRepositoryImpl>(sl.get<BookmarkLocalDataSource>()); });
    sl.registerLazySingleton<PinnedRepository>(
        [] { return std::make_shared<PinnedRepositoryImpl>(sl.get<PinnedLocalDataSource>()); });
    sl.registerLazySingleton<RecentLocalDataSource>(
        [] { return std::make_shared<RecentLocalDataSourceImpl>(box(BoxNames::kRecentBox)); });
    sl.registerLazySingleton<BookmarkLocalDataSource>(
        [] { return std::make_shared<BookmarkLocalDataSourceImpl>(box(BoxNames::kBookmarkBox)); });
    sl.registerLazySingleton<PinnedLocalDataSource>(
        [] { return std::make_shared<PinnedLocalDataSourceImpl>(box(BoxNames::kPinnedBox)); });
    // What follows a document renamed or deleted on disk, in this order.
    DocumentCollections::add(QStringLiteral("recent"), [] {
        return std::make_shared<RecentDocumentCollection>(sl.get<RecentLocalDataSource>());
    });
    DocumentCollections::add(QStringLiteral("bookmarks"), [] {
        return std::make_shared<BookmarkDocumentCollection>(sl.get<BookmarkLocalDataSource>());
    });
    DocumentCollections::add(QStringLiteral("pinned"), [] {
        return std::make_shared<PinnedDocumentCollection>(sl.get<PinnedLocalDataSource>());
    });
}

// The collections every screen shares start loading the first time a screen asks for them.
void registerSharedCollections() {
    AppStateHolders::registerStart<AllDocumentsCubit>([](AllDocumentsCubit& cubit) {
        // The scan reports its own failures in the state; nothing waits for it here (a task
        // dropped before it ends finishes on its own).
        [[maybe_unused]] auto scan = cubit.loadDocuments();
    });
    AppStateHolders::registerStart<BookmarksCubit>(
        [](BookmarksCubit& cubit) { cubit.loadBookmarks(); });
    AppStateHolders::registerStart<PinnedDocumentsCubit>(
        [](PinnedDocumentsCubit& cubit) { cubit.loadPinnedDocuments(); });
    AppStateHolders::registerStart<RecentDocumentsCubit>(
        [](RecentDocumentsCubit& cubit) { cubit.loadRecents(); });
    sl.registerLazySingleton<RecentDocumentsRecorder>([] {
        return std::make_shared<RecentDocumentsRecorder>(RecentDocumentsRecorder{
            [](const DocumentEntity& document) {
                AppStateHolders::of<RecentDocumentsCubit>().addRecent(document);
            }});
    });
    sl.registerLazySingleton<DocumentMarks>([] { return std::make_shared<SharedDocumentMarks>(); });
}

void registerFileInfo() {
    sl.registerLazySingleton<FileInfoRepository>(
        [] { return std::make_shared<FileInfoRepositoryImpl>(); });
    registerUseCase<GetFileInfoUseCase, FileInfoRepository>();
    sl.registerFactory<FileInfoCubit>(
        [] { return std::make_shared<FileInfoCubit>(sl.get<GetFileInfoUseCase>()); });
}

}  // namespace

void registerDocumentFeatures() {
    registerDocuments();
    registerCollections();
    registerSharedCollections();
    registerFileInfo();
}
