#include "core/web/web_pdf_resolver_service.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include "core/services/download_service.h"
#include "core/web/google_hosts.h"
#include "core/web/web_fetch.h"
#include "l10n/app_localizations.h"

using namespace std::chrono_literals;

namespace {

constexpr char kAccept[] = "application/pdf,text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

bool isOrUnder(const QString& host, const QString& name) {
    return host == name || host.endsWith(QLatin1Char('.') + name);
}

// The texts of every failure, from the table when there is one.
struct Texts : web_fetch::FailureTexts {
    QString failedToLoad() const {
        return table ? table->failedToLoadPdf() : QStringLiteral("Failed to load PDF document");
    }
    QString privateFile() const {
        return FailureTexts::privateFile("This Google Drive file is private or requires permission to access.");
    }
    QString notFound() const { return FailureTexts::notFound("The requested Google Drive file was not found."); }
    QString notPdf() const {
        return table ? table->googleDriveNotPdfError()
                     : QStringLiteral("The Google Drive file is not a supported PDF document.");
    }
};

// What the headers decided before any byte of the body was read.
enum class Verdict { readHead, privateFile, pdf, notPdf };
struct Decision {
    Verdict verdict = Verdict::readHead;
    std::optional<QString> filename;
};

}  // namespace

WebPdfResolverService::WebPdfResolverService(std::shared_ptr<DownloadService> downloads)
    : m_downloads(std::move(downloads)) {}

bool WebPdfResolverService::isGoogleDriveUrl(const QString& address) {
    const QUrl url(address.trimmed());
    if (!url.isValid()) {
        return false;
    }
    const QString host = url.host().toLower();
    return isOrUnder(host, GoogleHosts::driveFileHost().toLower()) || isOrUnder(host, GoogleHosts::docsHost().toLower());
}

std::optional<QString> WebPdfResolverService::extractGoogleDriveFileId(const QString& address) {
    const QUrl url(address.trimmed());
    if (!url.isValid() || !isGoogleDriveUrl(address)) {
        return std::nullopt;
    }
    const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded).trimmed();
    if (!id.isEmpty()) {
        return id;
    }
    const QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
    const qsizetype d = segments.indexOf(QStringLiteral("d"));
    if (d >= 0 && d + 1 < segments.size() && !segments.at(d + 1).trimmed().isEmpty()) {
        return segments.at(d + 1).trimmed();
    }
    static const QRegularExpression kPattern(QStringLiteral("(?:/file/d/|/d/|id=)([-_a-zA-Z0-9]+)"));
    const QRegularExpressionMatch match = kPattern.match(address);
    if (match.hasMatch() && !match.captured(1).trimmed().isEmpty()) {
        return match.captured(1).trimmed();
    }
    return std::nullopt;
}

QUrl WebPdfResolverService::buildDownloadUri(const QString& identifier) {
    return QUrl(GoogleHosts::scheme() + QStringLiteral("://") + GoogleHosts::driveFileHost() +
                    QStringLiteral("/uc?export=download&id=") + identifier,
                QUrl::TolerantMode);
}

QCoro::Task<WebPdfResolutionResult> WebPdfResolverService::resolve(QString address, const AppLocalizations* table,
                                                                   QPointer<QObject> context) {
    const Texts texts{{table}};
    const QString trimmed = address.trimmed();
    const QUrl url(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (trimmed.isEmpty() || !url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        co_return WebPdfResolutionResult::failure(texts.invalidUrl(&AppLocalizations::failedToLoadPdf));
    }
    if (!isGoogleDriveUrl(trimmed)) {
        co_return WebPdfResolutionResult::success(url);
    }
    const std::optional<QString> id = extractGoogleDriveFileId(trimmed);
    if (!id || id->isEmpty()) {
        co_return WebPdfResolutionResult::failure(texts.noIdentifier("Drive"));
    }

    auto decision = std::make_shared<Decision>();
    DownloadService::Request request = web_fetch::request(buildDownloadUri(*id), kAccept, 15s);
    request.headOnly = true;
    request.context = context;
    request.checkResponse = [decision](const DownloadService::Response& response) -> std::optional<QString> {
        if (web_fetch::isSignInPage(response)) {
            decision->verdict = Verdict::privateFile;
            return QStringLiteral("sign-in page");
        }
        decision->filename = web_fetch::pdfDispositionName(response.contentDisposition);
        const QString type = web_fetch::contentType(response);
        if (type.contains(QLatin1String("application/pdf")) ||
            (decision->filename && web_fetch::endsWithNoCase(*decision->filename, ".pdf"))) {
            decision->verdict = Verdict::pdf;
            return QStringLiteral("a PDF: the engine loads it");
        }
        if (!type.isEmpty() && !type.contains(QLatin1String("application/octet-stream")) &&
            !type.contains(QLatin1String("application/binary"))) {
            decision->verdict = Verdict::notPdf;
            return QStringLiteral("not a PDF");
        }
        return std::nullopt;  // look at the first block
    };
    const DownloadService::Result result = co_await m_downloads->download(std::move(request));
    const web_fetch::Judged judged = web_fetch::judge(result);
    switch (judged.outcome) {
    case web_fetch::Outcome::body:
        if (web_fetch::containsPdfSignature(result.head)) {
            co_return WebPdfResolutionResult::success(result.response.url, decision->filename);
        }
        co_return WebPdfResolutionResult::failure(texts.notPdf());
    case web_fetch::Outcome::refused:
        switch (decision->verdict) {
        case Verdict::pdf:
            co_return WebPdfResolutionResult::success(result.response.url, decision->filename);
        case Verdict::notPdf:
            co_return WebPdfResolutionResult::failure(texts.notPdf(), decision->filename);
        case Verdict::privateFile:
            co_return WebPdfResolutionResult::failure(texts.privateFile());
        case Verdict::readHead:
            break;
        }
        co_return WebPdfResolutionResult::failure(texts.failedToLoad() + QStringLiteral(": ") + judged.errorText);
    case web_fetch::Outcome::privateAccess:
        co_return WebPdfResolutionResult::failure(texts.privateFile());
    case web_fetch::Outcome::notFound:
        co_return WebPdfResolutionResult::failure(texts.notFound());
    case web_fetch::Outcome::otherStatus:
        co_return WebPdfResolutionResult::failure(texts.failedToLoad() + QStringLiteral(": HTTP ") +
                                                  QString::number(judged.status));
    case web_fetch::Outcome::noConnection:
        co_return WebPdfResolutionResult::failure(texts.noConnection());
    case web_fetch::Outcome::timedOut:
        co_return WebPdfResolutionResult::failure(texts.timedOut());
    case web_fetch::Outcome::error:
    case web_fetch::Outcome::cancelled:
        break;
    }
    co_return WebPdfResolutionResult::failure(texts.failedToLoad() + QStringLiteral(": ") + judged.errorText);
}
