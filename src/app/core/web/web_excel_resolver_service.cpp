#include "core/web/web_excel_resolver_service.h"

#include <QDir>
#include <QFile>

#include "core/services/download_service.h"
#include "core/utils/app_folders.h"
#include "core/web/document_url_detector.h"
#include "core/web/google_hosts.h"
#include "core/web/web_document_download.h"
#include "core/web/web_fetch.h"
#include "core/web/web_word_resolver_service.h"
#include "l10n/app_localizations.h"

namespace {

constexpr char kAccept[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet,application/vnd.ms-excel,text/csv,*/*;q=0.8";
using Reason = WebExcelFailureReason;
using Result = WebExcelResolutionResult;

struct Texts : web_fetch::FailureTexts {
    QString notExcel() const {
        return table ? table->unsupportedExcelMessage()
                     : QStringLiteral("The document is not a supported Excel spreadsheet.");
    }
};

Reason reasonFor(web_fetch::Outcome outcome) {
    switch (outcome) {
    case web_fetch::Outcome::privateAccess: return Reason::privateOrInaccessible;
    case web_fetch::Outcome::notFound: return Reason::notFound;
    case web_fetch::Outcome::noConnection:
    case web_fetch::Outcome::timedOut: return Reason::networkError;
    default: return Reason::unknown;
    }
}

}  // namespace

WebExcelResolverService::WebExcelResolverService(std::shared_ptr<DownloadService> downloads,
                                                 TemporaryDirectory temporaryDirectory)
    : m_downloads(std::move(downloads)), m_temporaryDirectory(std::move(temporaryDirectory)) {
    if (!m_temporaryDirectory) {
        m_temporaryDirectory = [] { return AppFolders::current().temp; };
    }
}

QUrl WebExcelResolverService::buildGoogleSheetsXlsxExportUri(const QString& identifier) {
    return QUrl(GoogleHosts::scheme() + QStringLiteral("://") + GoogleHosts::docsHost() +
                    QStringLiteral("/spreadsheets/d/") + identifier + QStringLiteral("/export?format=xlsx"),
                QUrl::TolerantMode);
}

QCoro::Task<WebExcelResolutionResult> WebExcelResolverService::resolve(QString address, const AppLocalizations* table,
                                                                       ProgressCallback onProgress,
                                                                       QPointer<QObject> context) {
    const Texts texts{{table}};
    const QString trimmed = address.trimmed();
    const QUrl url(trimmed, QUrl::TolerantMode);
    if (trimmed.isEmpty() || !DownloadService::isWebAddress(url)) {
        co_return Result::failure(texts.invalidUrl(&AppLocalizations::failedToLoadExcel), Reason::invalidUrl);
    }
    const bool isSheets = DocumentUrlDetector::isGoogleSheetsUrl(trimmed);
    QUrl target = url;
    if (isSheets || DocumentUrlDetector::isGoogleDriveUrl(trimmed)) {
        const std::optional<QString> id = DocumentUrlDetector::extractGoogleDriveOrWorkspaceId(trimmed);
        if (!id || id->isEmpty()) {
            co_return Result::failure(texts.noIdentifier(isSheets ? "Sheets" : "Drive"), Reason::invalidUrl);
        }
        target = isSheets ? buildGoogleSheetsXlsxExportUri(*id) : WebWordResolverService::buildGoogleDriveDownloadUri(*id);
    }

    const QString folder = QDir(m_temporaryDirectory()).filePath(QString::fromLatin1(kFolderName));
    const WebDocumentDownload download = co_await WebDocumentDownload::run(
        m_downloads, target, kAccept, folder, trimmed, QStringLiteral("spreadsheet.xlsx"), std::move(onProgress), context);
    using Kind = WebDocumentDownload::Kind;
    switch (download.kind) {
    case Kind::privateFile:
        co_return Result::failure(texts.privateFile(), Reason::privateOrInaccessible);
    case Kind::pdf:
        co_return Result::failure(texts.notExcel(), Reason::notExcel, download.name);
    case Kind::empty:
        co_return Result::failure(QStringLiteral("Downloaded Excel document is empty."), Reason::notExcel);
    case Kind::failed:
        co_return Result::failure(texts.failure(download.judged, QStringLiteral("Failed to load document: "),
                                                QStringLiteral("Failed to load Excel document: ")),
                                  reasonFor(download.judged.outcome));
    case Kind::downloaded:
        break;
    }

    const QString& name = download.name;
    const QString& type = download.contentType;
    const bool zip = web_fetch::hasZipSignature(download.head);
    const bool compound = web_fetch::hasCompoundSignature(download.head);
    const bool noSignature = !zip && !compound;
    const bool csv = web_fetch::endsWithNoCase(name, ".csv") || type.contains(QLatin1String("text/csv")) ||
                     type.contains(QLatin1String("application/csv"));
    const bool newFormat = zip || (noSignature && !csv &&
                                   (web_fetch::endsWithNoCase(name, ".xlsx") || isSheets ||
                                    type.contains(QLatin1String("spreadsheetml"))));
    const bool oldFormat = compound || (noSignature && !csv &&
                                        (web_fetch::endsWithNoCase(name, ".xls") || type.contains(QLatin1String("ms-excel"))));
    const bool sheetType =
        web_fetch::containsAny(type, {"spreadsheetml", "application/vnd.ms-excel", "application/msexcel", "application/x-msexcel",
                           "application/x-excel", "application/excel", "text/csv", "application/csv"});
    if (!csv && !newFormat && !oldFormat && !sheetType) {
        QFile::remove(download.filePath);
        co_return Result::failure(texts.notExcel(), Reason::notExcel, name);
    }
    const QString extension = csv ? QStringLiteral(".csv") : oldFormat ? QStringLiteral(".xls") : QStringLiteral(".xlsx");
    const std::optional<QString> file = web_fetch::moveTo(download.filePath, folder, name, extension);
    if (!file) {
        co_return Result::failure(QStringLiteral("Failed to load Excel document: the downloaded file could not be kept."),
                                  Reason::unknown);
    }
    co_return Result::success(*file, web_fetch::withExtension(name, extension), csv);
}
