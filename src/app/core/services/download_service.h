#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

// Downloads web addresses into files, block by block: a body is never held in memory whole,
// whatever its size. Redirects are followed by hand so the caller sees and may refuse each hop.
// One shared instance on one network manager; UI thread only.
class DownloadService {
public:
    // What the server answered, as far as a caller needs it to judge the body.
    struct Response {
        int status = 0;
        QUrl url;  // the address that answered, after the redirects
        QByteArray contentType;
        QByteArray contentDisposition;
        std::optional<qint64> length;
    };

    using ProgressCallback = std::function<void(qint64 received, std::optional<qint64> total)>;
    // Asked before each hop; false refuses it and the download fails.
    using RedirectCallback = std::function<bool(const QUrl& from, const QUrl& to)>;
    // Asked once the final answer's headers are in, before any byte is written; a text refuses
    // the body and becomes the failure's text.
    using ResponseCheck = std::function<std::optional<QString>(const Response&)>;

    struct Request {
        QUrl url;
        QList<std::pair<QByteArray, QByteArray>> headers;
        // Where the file goes (created with its parents). `fileName` when given, else a new
        // unique name made from `fileNameTemplate` (its "XXXXXX" replaced).
        QString folder;
        QString fileName;
        QString fileNameTemplate = QStringLiteral("download-XXXXXX");
        int maxRedirects = 10;
        // Until the answer's headers arrive; then no limit unless `idleTimeout` is set.
        std::chrono::milliseconds connectTimeout{15000};
        std::chrono::milliseconds idleTimeout{0};
        // An https address that redirects to plain http is refused unless this is set.
        bool allowInsecureRedirect = false;
        // No file: only the first block of the final answer's body is read, into `head`, and
        // the connection is dropped. A failed read counts as no bytes.
        bool headOnly = false;
        ProgressCallback progress;
        RedirectCallback onRedirect;
        ResponseCheck checkResponse;
        // When given and it goes away, the download stops at once: the partial file is deleted
        // and no callback is called any more (not even from inside its destructor).
        QPointer<QObject> context;
    };

    enum class Status { ok, httpError, networkError, timedOut, tooManyRedirects, refused, writeFailed, cancelled };

    struct Result {
        Status status = Status::networkError;
        QString filePath;  // ok: the written file, now the caller's
        QString errorText;
        Response response;
        qint64 size = 0;
        QByteArray head;  // the first bytes of the body (at most kHeadSize)
        // networkError: the transport's error code (QNetworkReply::NetworkError) and whether
        // the answer's headers had arrived (a body cut short) or not (no connection).
        int networkErrorCode = 0;
        bool headersReceived = false;
        bool ok() const { return status == Status::ok; }
    };

    static constexpr qsizetype kHeadSize = 1024;
    // The most a reply holds before the socket waits for us: memory stays flat on a fast link.
    static constexpr qint64 kReadBufferSize = 256 * 1024;

    // Uses `manager` when given (not owned), else a manager of its own.
    explicit DownloadService(QNetworkAccessManager* manager = nullptr);
    ~DownloadService();
    DownloadService(const DownloadService&) = delete;
    DownloadService& operator=(const DownloadService&) = delete;

    // Fails (file deleted) on a network error, a status outside 2xx, a refused answer or hop,
    // more than `maxRedirects` hops, a non-web address, a time-out or a failed write.
    QCoro::Task<Result> download(Request request);

    // Whether the scheme is http or https.
    static bool isWebAddress(const QUrl& url);

private:
    std::unique_ptr<QNetworkAccessManager> m_ownManager;
    QNetworkAccessManager* m_manager;
};
