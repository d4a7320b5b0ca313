#include "core/web/web_document_download.h"

#include <QFile>

#include "core/services/download_service.h"
#include "core/web/document_url_detector.h"

using namespace std::chrono_literals;

namespace {

struct Seen {
    WebDocumentDownload::Kind refusal = WebDocumentDownload::Kind::failed;
    QString name;
    QString contentType;
};

}  // namespace

QCoro::Task<WebDocumentDownload> WebDocumentDownload::run(std::shared_ptr<DownloadService> downloads, QUrl target,
                                                          QByteArray accept, QString folder, QString givenAddress,
                                                          QString fallbackName, ProgressCallback onProgress,
                                                          QPointer<QObject> context) {
    auto seen = std::make_shared<Seen>();
    DownloadService::Request request = web_fetch::request(target, accept, 25s);
    request.folder = folder;
    request.fileNameTemplate = QStringLiteral("download-XXXXXX.part");
    request.context = context;
    if (onProgress) {
        request.progress = [onProgress](qint64 received, std::optional<qint64> total) {
            onProgress(received, total.value_or(received));
        };
    }
    request.checkResponse = [seen, givenAddress,
                             fallbackName](const DownloadService::Response& response) -> std::optional<QString> {
        seen->contentType = web_fetch::contentType(response);
        if (web_fetch::isSignInPage(response)) {
            seen->refusal = Kind::privateFile;
            return QStringLiteral("sign-in page");
        }
        seen->name = web_fetch::fileDispositionName(response.contentDisposition)
                         .value_or(DocumentUrlDetector::extractFilename(givenAddress).value_or(fallbackName));
        if (seen->contentType.contains(QLatin1String("application/pdf")) ||
            web_fetch::endsWithNoCase(seen->name, ".pdf")) {
            seen->refusal = Kind::pdf;
            return QStringLiteral("a PDF");
        }
        return std::nullopt;
    };

    const DownloadService::Result result = co_await downloads->download(std::move(request));
    WebDocumentDownload download;
    download.judged = web_fetch::judge(result);
    download.name = seen->name;
    download.contentType = seen->contentType;
    if (download.judged.outcome == web_fetch::Outcome::refused && seen->refusal != Kind::failed) {
        download.kind = seen->refusal;
        co_return download;
    }
    if (download.judged.outcome != web_fetch::Outcome::body) {
        download.kind = Kind::failed;
        co_return download;
    }
    download.head = result.head;
    if (result.size == 0) {
        QFile::remove(result.filePath);
        download.kind = Kind::empty;
        co_return download;
    }
    if (web_fetch::hasPdfSignature(result.head)) {
        QFile::remove(result.filePath);
        download.kind = Kind::pdf;
        co_return download;
    }
    download.kind = Kind::downloaded;
    download.filePath = result.filePath;
    co_return download;
}
