#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <initializer_list>
#include <optional>

#include "core/services/download_service.h"

class AppLocalizations;

// What the three web resolvers share: the request they send, how an answer is judged, the
// byte signatures and the names announced by servers.
namespace web_fetch {

inline constexpr char kUserAgent[] =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/124.0.0.0 Safari/537.36";
inline constexpr int kMaxRedirects = 6;

// A GET of `url` with the user agent and `accept`, redirects by hand (at most six), and a
// connection time-out but none for reading.
DownloadService::Request request(const QUrl& url, const QByteArray& accept, std::chrono::milliseconds connectTimeout);

// How a download ended, in the terms the resolvers report.
enum class Outcome {
    body,            // a 2xx answer whose body (or its first block) was taken
    refused,         // the resolver's own check refused the answer
    privateAccess,   // 401 or 403
    notFound,        // 404
    otherStatus,     // any other final status, a seventh redirect included
    noConnection,    // no connection could be made, or it broke before an answer
    timedOut,        // no answer within the connection time-out
    error,           // anything else (a body cut short, a refused redirect, a failed write)
    cancelled,       // the caller went away
};
struct Judged {
    Outcome outcome = Outcome::error;
    int status = 0;
    QString errorText;
};
Judged judge(const DownloadService::Result& result);

// The failure texts the resolvers share: the text table's when there is one, else English.
struct FailureTexts {
    const AppLocalizations* table = nullptr;

    QString privateFile(const char* english = "This document is private or requires permission to access.") const;
    QString notFound(const char* english = "The requested document was not found.") const;
    QString noConnection() const;
    QString timedOut() const;
    // A text that is not a web address: the table's text `fromTable` (the format's "failed to
    // load", e.g. &AppLocalizations::failedToLoadWord), else English.
    QString invalidUrl(QString (AppLocalizations::*fromTable)() const) const;
    // A Google link whose file id cannot be read; `linkKind` names it: "Docs", "Sheets", "Drive".
    QString noIdentifier(const char* linkKind) const;
    // The text for a download that did not give a body: "<httpPrefix>HTTP <status>" for an
    // unexpected status, "<errorPrefix><error>" for anything without a text of its own.
    QString failure(const Judged& judged, const QString& httpPrefix, const QString& errorPrefix) const;
};

bool containsAny(const QString& text, std::initializer_list<const char*> parts);

// The lower-case content type, empty when there is none.
QString contentType(const DownloadService::Response& response);
// A sign-in or permission page instead of the file: an HTML answer, or one from the sign-in host.
bool isSignInPage(const DownloadService::Response& response);

// The PDF resolver's reading of Content-Disposition: the name with path and reserved characters
// replaced by "_"; none when there is no name.
std::optional<QString> pdfDispositionName(const QByteArray& header);
// The Word and spreadsheet resolvers' reading: the name's last path component; none when the
// header is empty or names nothing.
std::optional<QString> fileDispositionName(const QByteArray& header);

bool hasPdfSignature(const QByteArray& head);       // starts with "%PDF"
bool hasZipSignature(const QByteArray& head);       // PK 03|05|07 04|06|08
bool hasCompoundSignature(const QByteArray& head);  // D0 CF 11 E0 A1 B1 1A E1
// "%PDF" wholly within the first 1024 bytes, at any position.
bool containsPdfSignature(const QByteArray& head);

bool endsWithNoCase(const QString& text, const char* suffix);

// The file a download becomes: "<name without extension>_<ms><extension>" in `folder`. The name
// is made safe for one file-system component (no separators, no control or reserved characters,
// bounded length) so nothing a server says can place the file elsewhere.
QString temporaryFilePath(const QString& folder, const QString& documentName, const QString& extension);
// Moves the downloaded file to its final name; the new path, or none when the move failed (the
// file is then deleted).
std::optional<QString> moveTo(const QString& from, const QString& folder, const QString& documentName,
                              const QString& extension);
// `name` with its extension (from the last dot on) replaced by `extension` (".docx").
QString withExtension(const QString& name, const QString& extension);

}  // namespace web_fetch
