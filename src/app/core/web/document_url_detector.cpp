#include "core/web/document_url_detector.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "core/web/google_hosts.h"

namespace {

std::optional<QUrl> parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid()) {
        url = QUrl(trimmed, QUrl::TolerantMode);
    }
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

bool isOrEndsWith(const QString& host, const QString& name) {
    return host == name || host.endsWith(QLatin1Char('.') + name);
}

bool onWorkspaceHost(const QString& host) {
    return host == GoogleHosts::docsHost() ||
           host.endsWith(QLatin1Char('.') + GoogleHosts::googleDomain());
}

QString lowerPath(const QUrl& url) { return url.path(QUrl::FullyDecoded).toLower(); }

bool matchesExtension(const QString& path, const QString& query, const QString& extension) {
    return path.endsWith(extension) || path.contains(extension + QLatin1Char('/')) ||
           query.contains(extension);
}

QString segmentAfterD(const QUrl& url) {
    const QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
    const int d = segments.indexOf(QStringLiteral("d"));
    if (d >= 0 && d + 1 < segments.size()) {
        return segments.at(d + 1).trimmed();
    }
    return {};
}

}  // namespace

bool DocumentUrlDetector::isGoogleDriveUrl(const QString& text) {
    const auto url = parse(text);
    if (!url) {
        return false;
    }
    const QString host = url->host().toLower();
    return isOrEndsWith(host, GoogleHosts::driveFileHost()) ||
           (host.endsWith(QLatin1Char('.') + GoogleHosts::googleDomain()) &&
            lowerPath(*url).contains(QLatin1String("/file/d/")));
}

bool DocumentUrlDetector::isGoogleDocsUrl(const QString& text) {
    const auto url = parse(text);
    if (!url || !onWorkspaceHost(url->host().toLower())) {
        return false;
    }
    const QString path = lowerPath(*url);
    return path.contains(QLatin1String("/document/")) || path.startsWith(QLatin1String("/document"));
}

bool DocumentUrlDetector::isGoogleSheetsUrl(const QString& text) {
    const auto url = parse(text);
    if (!url || !onWorkspaceHost(url->host().toLower())) {
        return false;
    }
    const QString path = lowerPath(*url);
    return path.contains(QLatin1String("/spreadsheets/")) ||
           path.startsWith(QLatin1String("/spreadsheets"));
}

std::optional<DocumentType> DocumentUrlDetector::detectType(const QString& text) {
    const auto url = parse(text);
    if (!url) {
        return std::nullopt;
    }
    if (isGoogleDocsUrl(text)) {
        return DocumentType::word;
    }
    if (isGoogleSheetsUrl(text)) {
        return DocumentType::excel;
    }
    if (isGoogleDriveUrl(text)) {
        return DocumentType::pdf;
    }
    const QString path = lowerPath(*url);
    const QString query = url->query(QUrl::FullyDecoded).toLower();
    const struct {
        const char* extension;
        DocumentType type;
    } kExtensions[] = {{".docx", DocumentType::word}, {".doc", DocumentType::word},
                       {".xlsx", DocumentType::excel}, {".xls", DocumentType::excel},
                       {".csv", DocumentType::excel},  {".pdf", DocumentType::pdf}};
    for (const auto& entry : kExtensions) {
        if (matchesExtension(path, query, QLatin1String(entry.extension))) {
            return entry.type;
        }
    }
    return std::nullopt;
}

std::optional<QString> DocumentUrlDetector::extractFilename(const QString& text) {
    const auto url = parse(text);
    if (!url) {
        return std::nullopt;
    }
    // "/a/" ends in an empty segment, which names nothing.
    const QString path = url->path(QUrl::FullyEncoded);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QStringList segments = path.split(QLatin1Char('/'));
    const QString segment = segments.last().trimmed();
    static const QStringList kNotNames{QStringLiteral("view"), QStringLiteral("edit"),
                                       QStringLiteral("preview"), QStringLiteral("export")};
    if (segment.isEmpty() || kNotNames.contains(segment)) {
        return std::nullopt;
    }
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

std::optional<QString> DocumentUrlDetector::extractGoogleDriveOrWorkspaceId(const QString& text) {
    const auto url = parse(text);
    if (url) {
        const QString id = QUrlQuery(*url).queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded).trimmed();
        if (!id.isEmpty()) {
            return id;
        }
        const QString afterD = segmentAfterD(*url);
        if (!afterD.isEmpty()) {
            return afterD;
        }
    }
    static const QRegularExpression kIdPattern(QStringLiteral("(?:/d/|/file/d/|id=)([-_a-zA-Z0-9]{20,})"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kIdPattern.match(text);
    if (match.hasMatch()) {
        const QString id = match.captured(1).trimmed();
        if (!id.isEmpty()) {
            return id;
        }
    }
    return std::nullopt;
}
