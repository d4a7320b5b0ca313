#include "app/registrations/register_reader.h"

#include <memory>

#include "app/registrations/register_use_case.h"
#include "core/dependency_injection/service_registry.h"
#include "core/utils/optional_analytics.h"
#include "core/web/web_excel_resolver_service.h"
#include "features/reader/excel/excel_reader_bloc.h"
#include "features/reader/data/repositories/reader_repository_impl.h"
#include "features/reader/presentation/cubit/pdf_reader_cubit.h"

namespace {

QString reasonName(WebExcelFailureReason reason) {
    switch (reason) {
        case WebExcelFailureReason::invalidUrl:
            return QStringLiteral("invalidUrl");
        case WebExcelFailureReason::networkError:
            return QStringLiteral("networkError");
        case WebExcelFailureReason::notFound:
            return QStringLiteral("notFound");
        case WebExcelFailureReason::privateOrInaccessible:
            return QStringLiteral("privateOrInaccessible");
        case WebExcelFailureReason::notExcel:
            return QStringLiteral("notExcel");
        case WebExcelFailureReason::unknown:
            break;
    }
    return QStringLiteral("unknown");
}

// A free coroutine with its arguments by value: g++ 12 mishandles captures and copied
// arguments inside co_await expressions.
QCoro::Task<ExcelWebResolution> resolveSpreadsheet(QString address, const AppLocalizations* texts,
                                                   std::function<void(qint64, qint64)> onProgress,
                                                   QPointer<QObject> context) {
    std::shared_ptr<WebExcelResolverService> service = sl.get<WebExcelResolverService>();
    QCoro::Task<WebExcelResolutionResult> pending = service->resolve(address, texts, onProgress, context);
    const WebExcelResolutionResult result = co_await std::move(pending);
    ExcelWebResolution resolution;
    resolution.isSuccess = result.isSuccess;
    resolution.file = result.file;
    resolution.filename = result.filename.value_or(QString());
    resolution.errorMessage = result.errorMessage.value_or(QString());
    if (result.reason) {
        resolution.reason = reasonName(*result.reason);
    }
    resolution.isCsv = result.isCsv;
    co_return resolution;
}

}  // namespace

void registerReaderFeatures() {
    sl.registerLazySingleton<ReaderRepository>(
        [] { return std::make_shared<ReaderRepositoryImpl>(sl.get<ReaderLocalDataSource>()); });
    registerUseCase<GetLastReadPageUseCase, ReaderRepository>();
    registerUseCase<SaveLastReadPageUseCase, ReaderRepository>();
    sl.registerFactory<PdfReaderCubit>([] {
        return std::make_shared<PdfReaderCubit>(sl.get<GetLastReadPageUseCase>(),
                                                sl.get<SaveLastReadPageUseCase>(), analyticsIfRegistered());
    });
    sl.registerFactory<ExcelReaderBloc>([] {
        ExcelWebResolver resolver = [](const QString& address, const AppLocalizations& texts,
                                       std::function<void(qint64, qint64)> onProgress, QPointer<QObject> context) {
            return resolveSpreadsheet(address, &texts, std::move(onProgress), context);
        };
        return std::make_shared<ExcelReaderBloc>(std::move(resolver), analyticsIfRegistered());
    });
}
