#include "core/web/web_word_resolver_service.h"

#include <QDir>
#include <QFile>

#include "core/services/download_service.h"
#include "core/utils/app_folders.h"
#include "core/web/document_url_detector.h"
#include "core/web/google_hosts.h"
#include "core/web/web_document_download.h"
#include "core/web/web_fetch.h"
#include "l10n/app_localizations.h"

namespace {

constexpr char kAccept[] =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document,application/msword,*/*;q=0.8";
const QString kNotWord = QStringLiteral("The document is not a supported Word document.");

}  // namespace

WebWordResolverService::WebWordResolverService(std::shared_ptr<DownloadService> downloads,
                                               TemporaryDirectory temporaryDirectory)
    : m_downloads(std::move(downloads)), m_temporaryDirectory(std::move(temporaryDirectory)) {
    if (!m_temporaryDirectory) {
        m_temporaryDirectory = [] { return AppFolders::current().temp; };
    }
}

bool WebWordResolverService::isGoogleDriveUrl(const QString& address) {
    return DocumentUrlDetector::isGoogleDriveUrl(address) || DocumentUrlDetector::isGoogleDocsUrl(address);
}

QUrl WebWordResolverService::buildGoogleDocsDocxExportUri(const QString& identifier) {
    return QUrl(GoogleHosts::scheme() + QStringLiteral("://") + GoogleHosts::docsHost() + QStringLiteral("/document/d/") +
                    identifier + QStringLiteral("/export?format=docx"),
                QUrl::TolerantMode);
}

QUrl WebWordResolverService::buildGoogleDriveDownloadUri(const QString& identifier) {
    return QUrl(GoogleHosts::scheme() + QStringLiteral("://") + GoogleHosts::driveFileHost() +
                    QStringLiteral("/uc?export=download&id=") + identifier,
                QUrl::TolerantMode);
}

QCoro::Task<WebWordResolutionResult> WebWordResolverService::resolve(QString address, const AppLocalizations* table,
                                                                     ProgressCallback onProgress,
                                                                     QPointer<QObject> context) {
    const web_fetch::FailureTexts texts{table};
    const QString trimmed = address.trimmed();
    const QUrl url(trimmed, QUrl::TolerantMode);
    if (trimmed.isEmpty() || !DownloadService::isWebAddress(url)) {
        co_return WebWordResolutionResult::failure(texts.invalidUrl(&AppLocalizations::failedToLoadWord));
    }
    const bool isDocs = DocumentUrlDetector::isGoogleDocsUrl(trimmed);
    QUrl target = url;
    if (isDocs || DocumentUrlDetector::isGoogleDriveUrl(trimmed)) {
        const std::optional<QString> id = DocumentUrlDetector::extractGoogleDriveOrWorkspaceId(trimmed);
        if (!id || id->isEmpty()) {
            co_return WebWordResolutionResult::failure(texts.noIdentifier(isDocs ? "Docs" : "Drive"));
        }
        target = isDocs ? buildGoogleDocsDocxExportUri(*id) : buildGoogleDriveDownloadUri(*id);
    }

    const QString folder = QDir(m_temporaryDirectory()).filePath(QString::fromLatin1(kFolderName));
    const WebDocumentDownload download =
        co_await WebDocumentDownload::run(m_downloads, target, kAccept, folder, trimmed, QStringLiteral("document.docx"),
                                          std::move(onProgress), context);
    using Kind = WebDocumentDownload::Kind;
    switch (download.kind) {
    case Kind::privateFile:
        co_return WebWordResolutionResult::failure(texts.privateFile());
    case Kind::pdf:
        co_return WebWordResolutionResult::failure(kNotWord, download.name);
    case Kind::empty:
        co_return WebWordResolutionResult::failure(QStringLiteral("Downloaded Word document is empty."));
    case Kind::failed:
        co_return WebWordResolutionResult::failure(texts.failure(
            download.judged, QStringLiteral("Failed to load document: "), QStringLiteral("Failed to load Word document: ")));
    case Kind::downloaded:
        break;
    }

    const QString& name = download.name;
    const QString& type = download.contentType;
    const bool zip = web_fetch::hasZipSignature(download.head);
    const bool compound = web_fetch::hasCompoundSignature(download.head);
    const bool noSignature = !zip && !compound;
    const bool newFormat =
        zip || (noSignature && (web_fetch::endsWithNoCase(name, ".docx") || isDocs || type.contains(QLatin1String("wordprocessingml"))));
    const bool oldFormat =
        compound || (noSignature && (web_fetch::endsWithNoCase(name, ".doc") || type.contains(QLatin1String("msword"))));
    const bool wordType = web_fetch::containsAny(type, {"application/vnd.openxmlformats-officedocument.wordprocessingml.document",
                                             "application/msword", "application/vnd.ms-word", "application/x-msword"});
    if (!newFormat && !oldFormat && !wordType) {
        QFile::remove(download.filePath);
        co_return WebWordResolutionResult::failure(kNotWord, name);
    }
    const QString extension = oldFormat ? QStringLiteral(".doc") : QStringLiteral(".docx");
    const std::optional<QString> file = web_fetch::moveTo(download.filePath, folder, name, extension);
    if (!file) {
        co_return WebWordResolutionResult::failure(QStringLiteral("Failed to load Word document: ") +
                                                   QStringLiteral("the downloaded file could not be kept."));
    }
    co_return WebWordResolutionResult::success(*file, web_fetch::withExtension(name, extension), oldFormat);
}
