#include "features/reader/pdf/engine/pdf_loader.h"

#include <QFile>

#include "core/dependency_injection/service_registry.h"
#include "core/services/download_service.h"
#include "core/services/temporary_leftovers.h"
#include "core/utils/app_folders.h"
#include "core/web/web_pdf_resolver_service.h"

namespace {

// Whether callbacks may still run: no context was given, or it still exists.
struct Context {
    QPointer<QObject> object;
    bool given = false;
    bool alive() const { return !given || !object.isNull(); }
};

std::shared_ptr<DownloadService> downloads() {
    return sl.isRegistered<DownloadService>() ? sl.get<DownloadService>() : std::make_shared<DownloadService>();
}

std::shared_ptr<WebPdfResolverService> resolver(const std::shared_ptr<DownloadService>& downloads) {
    return sl.isRegistered<WebPdfResolverService>() ? sl.get<WebPdfResolverService>()
                                                    : std::make_shared<WebPdfResolverService>(downloads);
}

QCoro::Task<PdfDocument::OpenResult> openWithPasswords(QString filePath,
                                                       PdfLoader::PasswordCallback askPassword,
                                                       Context context) {
    PdfDocument::OpenResult result = co_await PdfDocument::openAsync(filePath);
    const PdfDocument::OpenResult withoutPassword = result;
    bool retry = false;
    while (result.status == PdfDocument::OpenStatus::passwordRequired ||
           result.status == PdfDocument::OpenStatus::incorrectPassword) {
        if (!askPassword || !context.alive()) {
            co_return withoutPassword;
        }
        const std::optional<QString> password = co_await askPassword(retry);
        if (!password || password->isEmpty()) {
            co_return withoutPassword;
        }
        retry = true;
        result = co_await PdfDocument::openAsync(filePath, *password);
    }
    co_return result;
}

}  // namespace

bool PdfLoader::isWebAddress(const QString& source) {
    return source.startsWith(QLatin1String("http://")) ||
           source.startsWith(QLatin1String("https://"));
}

QCoro::Task<PdfDocument::OpenResult> PdfLoader::openFile(QString filePath,
                                                         PasswordCallback askPassword,
                                                         QPointer<QObject> context) {
    return openWithPasswords(std::move(filePath), std::move(askPassword),
                             Context{context, !context.isNull()});
}

QCoro::Task<PdfDocument::OpenResult> PdfLoader::load(QString source, Options options) {
    const Context context{options.context, !options.context.isNull()};
    if (!isWebAddress(source)) {
        co_return co_await openWithPasswords(source, options.askPassword, context);
    }
    const std::shared_ptr<DownloadService> service = downloads();
    // A Drive share link becomes its direct download once the file behind it is seen to be a
    // PDF; any other address passes through as it is.
    const WebPdfResolutionResult resolved =
        co_await resolver(service)->resolve(source, options.texts, options.context);
    if (!context.alive()) {
        co_return PdfDocument::OpenResult{};
    }
    if (!resolved.isSuccess || !resolved.resolvedUri) {
        PdfDocument::OpenResult failed;
        failed.status = PdfDocument::OpenStatus::error;
        failed.errorText = resolved.errorMessage.value_or(QString());
        co_return failed;
    }
    const QString folder =
        options.downloadFolder.isEmpty() ? AppFolders::current().temp : options.downloadFolder;
    DownloadService::Request request;
    request.url = *resolved.resolvedUri;
    request.folder = folder;
    request.fileNameTemplate = TemporaryLeftovers::fileNameTemplate(QStringLiteral("pdf"));
    request.idleTimeout = std::chrono::milliseconds(options.transferTimeoutMs);
    request.progress = options.progress;
    request.context = options.context;
    const DownloadService::Result downloaded = co_await service->download(std::move(request));
    if (!downloaded.ok()) {
        PdfDocument::OpenResult failed;
        failed.status = PdfDocument::OpenStatus::error;
        failed.errorText = downloaded.errorText;
        co_return failed;
    }
    PdfDocument::OpenResult result =
        co_await openWithPasswords(downloaded.filePath, options.askPassword, context);
    if (result.document) {
        result.document->removeFileOnClose();
    } else {
        QFile::remove(downloaded.filePath);
    }
    co_return result;
}
