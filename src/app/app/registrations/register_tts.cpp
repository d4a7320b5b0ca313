#include "app/registrations/register_tts.h"

#include <memory>

#include "core/dependency_injection/service_registry.h"
#include "core/utils/optional_analytics.h"
#include "features/reader/tts/presentation/cubit/pdf_tts_cubit.h"
#include "features/reader/tts/service/pdf_tts_service.h"

void registerTtsFeatures() {
    sl.registerLazySingleton<PdfTtsService>([] { return PdfTtsService::createDefault(); });
    sl.registerFactory<PdfTtsCubit>([] {
        return std::make_shared<PdfTtsCubit>(sl.get<PdfTtsService>(), analyticsIfRegistered());
    });
}
