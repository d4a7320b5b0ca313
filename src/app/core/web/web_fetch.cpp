#include "core/web/web_fetch.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QRegularExpression>

#include "core/web/google_hosts.h"
#include "l10n/app_localizations.h"

namespace web_fetch {

DownloadService::Request request(const QUrl& url, const QByteArray& accept, std::chrono::milliseconds connectTimeout) {
    DownloadService::Request request;
    request.url = url;
    request.headers = {{QByteArrayLiteral("user-agent"), QByteArray(kUserAgent)},
                       {QByteArrayLiteral("accept"), accept}};
    request.maxRedirects = kMaxRedirects;
    request.connectTimeout = connectTimeout;
    request.idleTimeout = std::chrono::milliseconds(0);
    return request;
}

Judged judge(const DownloadService::Result& result) {
    using Status = DownloadService::Status;
    const int status = result.response.status;
    switch (result.status) {
    case Status::ok:
        return {Outcome::body, status, {}};
    case Status::refused:
        // A refusal with a 2xx status came from the resolver's check; any other (a redirect to
        // another scheme) is an error of its own.
        if (status >= 200 && status <= 299) {
            return {Outcome::refused, status, result.errorText};
        }
        return {Outcome::error, status, result.errorText};
    case Status::httpError:
    case Status::tooManyRedirects:
        if (status == 401 || status == 403) {
            return {Outcome::privateAccess, status, {}};
        }
        if (status == 404) {
            return {Outcome::notFound, status, {}};
        }
        return {Outcome::otherStatus, status, {}};
    case Status::timedOut:
        return {Outcome::timedOut, status, result.errorText};
    case Status::networkError:
        // Broken after the answer began: a body cut short, not a missing connection.
        if (result.headersReceived) {
            return {Outcome::error, status, result.errorText};
        }
        return {Outcome::noConnection, status, result.errorText};
    case Status::cancelled:
        return {Outcome::cancelled, status, result.errorText};
    case Status::writeFailed:
        return {Outcome::error, status, result.errorText};
    }
    return {Outcome::error, status, result.errorText};
}

QString contentType(const DownloadService::Response& response) {
    return QString::fromLatin1(response.contentType).toLower();
}

bool isSignInPage(const DownloadService::Response& response) {
    const QString signInHost = GoogleHosts::signInHost().toLower();
    return contentType(response).contains(QLatin1String("text/html")) ||
           (!signInHost.isEmpty() && response.url.host().toLower().contains(signInHost));
}

namespace {

QString decodedCapture(const QRegularExpression& pattern, const QByteArray& header) {
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(header));
    if (!match.hasMatch()) {
        return {};
    }
    return QUrl::fromPercentEncoding(match.captured(1).trimmed().toUtf8());
}

}  // namespace

std::optional<QString> pdfDispositionName(const QByteArray& header) {
    static const QRegularExpression kPattern(QStringLiteral("filename\\*?=(?:UTF-8'')?[\"']?([^\"';]+)[\"']?"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString name = decodedCapture(kPattern, header);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    static const QRegularExpression kReserved(QStringLiteral("[\\\\/:*?\"<>|]"));
    name.replace(kReserved, QStringLiteral("_"));
    return name;
}

std::optional<QString> fileDispositionName(const QByteArray& header) {
    if (header.isEmpty()) {
        return std::nullopt;
    }
    static const QRegularExpression kPattern(QStringLiteral("filename\\*?=(?:UTF-8'')?[\"']?([^;\\r\\n\"']+)[\"']?"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString name = decodedCapture(kPattern, header);
    // Its last path component: "../../x.docx" and "C:\\x\\y.docx" name only the file.
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1).trimmed();
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

bool hasPdfSignature(const QByteArray& head) { return head.startsWith("%PDF"); }

bool hasZipSignature(const QByteArray& head) {
    if (head.size() < 4) {
        return false;
    }
    const auto third = static_cast<unsigned char>(head.at(2));
    const auto fourth = static_cast<unsigned char>(head.at(3));
    return head.at(0) == 'P' && head.at(1) == 'K' && (third == 3 || third == 5 || third == 7) &&
           (fourth == 4 || fourth == 6 || fourth == 8);
}

bool hasCompoundSignature(const QByteArray& head) {
    static const QByteArray kSignature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    return head.size() >= 8 && head.startsWith(kSignature);
}

bool containsPdfSignature(const QByteArray& head) {
    return head.size() > 3 && head.left(1024).contains("%PDF");
}

bool endsWithNoCase(const QString& text, const char* suffix) {
    return text.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

namespace {

QString withoutExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// One safe file-system component made of a server's name.
QString safeComponent(const QString& name) {
    QString safe;
    for (const QChar c : withoutExtension(name)) {
        const bool reserved = c.unicode() < 0x20 || c == QChar(0x7f) || QStringLiteral("/\\:*?\"<>|").contains(c);
        safe += reserved ? QLatin1Char('_') : c;
    }
    // Not hidden, not "." or "..", and short enough for any file system with the suffix added.
    while (safe.startsWith(QLatin1Char('.'))) {
        safe.remove(0, 1);
    }
    safe = safe.left(100).trimmed();
    return safe.isEmpty() ? QStringLiteral("document") : safe;
}

}  // namespace

QString temporaryFilePath(const QString& folder, const QString& documentName, const QString& extension) {
    return QDir(folder).filePath(safeComponent(documentName) + QLatin1Char('_') +
                                 QString::number(QDateTime::currentMSecsSinceEpoch()) + extension);
}

std::optional<QString> moveTo(const QString& from, const QString& folder, const QString& documentName,
                              const QString& extension) {
    const QString target = temporaryFilePath(folder, documentName, extension);
    // Two downloads of one name in the same millisecond: the second gets a counter.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString path = target;
        if (attempt > 0) {
            path.insert(path.size() - extension.size(), QLatin1Char('-') + QString::number(attempt));
        }
        if (QFile::rename(from, path)) {
            return path;
        }
        if (!QFile::exists(path)) {
            break;  // not a clash: the move itself failed
        }
    }
    QFile::remove(from);
    return std::nullopt;
}

QString withExtension(const QString& name, const QString& extension) { return withoutExtension(name) + extension; }

QString FailureTexts::privateFile(const char* english) const {
    return table ? table->googleDrivePrivateError() : QString::fromUtf8(english);
}

QString FailureTexts::notFound(const char* english) const {
    return table ? table->googleDriveNotFoundError() : QString::fromUtf8(english);
}

QString FailureTexts::noConnection() const {
    return table ? table->networkConnectionError()
                 : QStringLiteral("Cannot connect to server. Please check your internet connection.");
}

QString FailureTexts::timedOut() const {
    return table ? table->networkConnectionError() : QStringLiteral("Connection timed out while connecting to server.");
}

QString FailureTexts::invalidUrl(QString (AppLocalizations::*fromTable)() const) const {
    return table ? (table->*fromTable)() : QStringLiteral("Invalid URL provided.");
}

QString FailureTexts::noIdentifier(const char* linkKind) const {
    return table ? table->googleDriveNotFoundError()
                 : QStringLiteral("Invalid Google %1 link: Could not extract file ID.")
                       .arg(QString::fromLatin1(linkKind));
}

QString FailureTexts::failure(const Judged& judged, const QString& httpPrefix, const QString& errorPrefix) const {
    switch (judged.outcome) {
    case Outcome::privateAccess: return privateFile();
    case Outcome::notFound: return notFound();
    case Outcome::otherStatus: return httpPrefix + QStringLiteral("HTTP ") + QString::number(judged.status);
    case Outcome::noConnection: return noConnection();
    case Outcome::timedOut: return timedOut();
    default: return errorPrefix + judged.errorText;
    }
}

bool containsAny(const QString& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts) {
        if (text.contains(QLatin1String(part))) {
            return true;
        }
    }
    return false;
}

}  // namespace web_fetch
