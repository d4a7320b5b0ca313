#include "app/registrations/register_reader.h"

#include <memory>

#include "app/registrations/register_use_case.h"
#include "core/dependency_injection/service_registry.h"
#include "core/utils/optional_analytics.h"
#include "features/reader/data/repositories/reader_repository_impl.h"
#include "features/reader/presentation/cubit/pdf_reader_cubit.h"

void registerReaderFeatures() {
    sl.registerLazySingleton<ReaderRepository>(
        [] { return std::make_shared<ReaderRepositoryImpl>(sl.get<ReaderLocalDataSource>()); });
    registerUseCase<GetLastReadPageUseCase, ReaderRepository>();
    registerUseCase<SaveLastReadPageUseCase, ReaderRepository>();
    sl.registerFactory<PdfReaderCubit>([] {
        return std::make_shared<PdfReaderCubit>(sl.get<GetLastReadPageUseCase>(),
                                                sl.get<SaveLastReadPageUseCase>(), analyticsIfRegistered());
    });
}
