#include "core/services/download_service.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>

#include "core/utils/signal_or_destroyed.h"

namespace {

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One download: the replies of its hops, the file and the timer. It finishes exactly once,
// with finished(); after that (or after a cancel) no callback of the request is called.
class DownloadJob : public QObject {
    Q_OBJECT
public:
    using Result = DownloadService::Result;
    using Status = DownloadService::Status;

    DownloadJob(QNetworkAccessManager* manager, DownloadService::Request request)
        : m_manager(manager), m_request(std::move(request)) {
        m_connectTimer.setSingleShot(true);
        connect(&m_connectTimer, &QTimer::timeout, this, [this] {
            fail(Status::timedOut, QStringLiteral("The server did not answer in time."));
        });
        if (m_request.context) {
            // Direct: the job stops inside the context's destruction, before anything of it
            // could be reached from here.
            connect(m_request.context, &QObject::destroyed, this, [this] { cancel(); });
        }
    }
    ~DownloadJob() override { dropReply(); }

    void start() { get(m_request.url); }

Q_SIGNALS:
    void finished(DownloadService::Result result);

private:
    void get(const QUrl& url) {
        if (!DownloadService::isWebAddress(url)) {
            fail(Status::refused, QStringLiteral("Not a web address: ") + url.toDisplayString());
            return;
        }
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        for (const auto& [name, value] : m_request.headers) {
            request.setRawHeader(name, value);
        }
        if (m_request.idleTimeout.count() > 0) {
            request.setTransferTimeout(static_cast<int>(m_request.idleTimeout.count()));
        }
        m_reply = m_manager->get(request);
        m_reply->setReadBufferSize(DownloadService::kReadBufferSize);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, &DownloadJob::onHeaders);
        connect(m_reply, &QNetworkReply::readyRead, this, &DownloadJob::onReadyRead);
        connect(m_reply, &QNetworkReply::finished, this, &DownloadJob::onFinished);
        m_headersSeen = false;
        if (m_request.connectTimeout.count() > 0) {
            m_connectTimer.start(m_request.connectTimeout);
        }
    }

    void onHeaders() {
        if (m_headersSeen || m_done) {
            return;
        }
        m_headersSeen = true;
        m_result.headersReceived = true;
        m_connectTimer.stop();
        DownloadService::Response& response = m_result.response;
        response.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.url = m_reply->url();
        response.contentType = m_reply->rawHeader("Content-Type");
        response.contentDisposition = m_reply->rawHeader("Content-Disposition");
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        response.length = length.isValid() ? std::optional<qint64>(length.toLongLong()) : std::nullopt;
        if (isRedirect(response.status) || response.status < 200 || response.status > 299) {
            return;  // the body is not ours; finished() decides
        }
        if (m_request.checkResponse) {
            if (const std::optional<QString> refusal = m_request.checkResponse(response)) {
                fail(Status::refused, *refusal);
                return;
            }
        }
        if (m_request.headOnly) {
            m_bodyOpen = true;
            return;
        }
        if (!openFile()) {
            return;
        }
        m_bodyOpen = true;
    }

    bool openFile() {
        const QString folder = m_request.folder.isEmpty() ? QDir::tempPath() : m_request.folder;
        if (!QDir().mkpath(folder)) {
            fail(Status::writeFailed, QStringLiteral("Could not create the folder ") + folder);
            return false;
        }
        if (m_request.fileName.isEmpty()) {
            auto file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(m_request.fileNameTemplate));
            file->setAutoRemove(false);
            if (!file->open()) {
                fail(Status::writeFailed, QStringLiteral("Could not create a file in ") + folder);
                return false;
            }
            m_file = std::move(file);
        } else {
            m_file = std::make_unique<QFile>(QDir(folder).filePath(m_request.fileName));
            if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                const QString error = m_file->errorString();
                m_file.reset();  // not ours to delete: it may have been someone else's file
                fail(Status::writeFailed, QStringLiteral("Could not create the file: ") + error);
                return false;
            }
        }
        return true;
    }

    void onReadyRead() {
        if (m_done) {
            return;
        }
        if (!m_headersSeen) {
            onHeaders();
        }
        if (!m_bodyOpen) {
            m_reply->skip(m_reply->bytesAvailable());  // a redirect's or an error's page
            return;
        }
        if (m_request.headOnly) {
            finishHead();
            return;
        }
        if (!writeAvailable()) {
            return;
        }
        if (m_request.progress) {
            m_request.progress(m_result.size, m_result.response.length);
        }
    }

    bool writeAvailable() {
        char block[64 * 1024];
        while (m_reply->bytesAvailable() > 0) {
            const qint64 read = m_reply->read(block, sizeof block);
            if (read <= 0) {
                break;
            }
            if (m_result.head.size() < DownloadService::kHeadSize) {
                m_result.head.append(block, std::min<qint64>(read, DownloadService::kHeadSize - m_result.head.size()));
            }
            if (m_file->write(block, read) != read) {
                fail(Status::writeFailed, QStringLiteral("Could not write the downloaded document: ") + m_file->errorString());
                return false;
            }
            m_result.size += read;
        }
        return true;
    }

    // The first block only: whatever has arrived, of which the head keeps kHeadSize bytes.
    void finishHead() {
        const QByteArray block = m_reply->read(DownloadService::kReadBufferSize);
        m_result.head = block.left(DownloadService::kHeadSize);
        m_result.size = block.size();
        m_result.status = Status::ok;
        finish();
    }

    void onFinished() {
        if (m_done) {
            return;
        }
        m_connectTimer.stop();
        if (!m_headersSeen && m_reply->error() == QNetworkReply::NoError) {
            onHeaders();
            if (m_done) {
                return;
            }
        }
        const int status = m_result.response.status;
        const QNetworkReply::NetworkError error = m_reply->error();
        if (isRedirect(status)) {
            followRedirect();
            return;
        }
        if (status != 0 && (status < 200 || status > 299)) {
            fail(Status::httpError, m_reply->errorString());
            return;
        }
        if (m_request.headOnly && m_bodyOpen) {
            if (error == QNetworkReply::NoError) {
                finishHead();
            } else {
                m_result.status = Status::ok;  // a failed read counts as no bytes
                finish();
            }
            return;
        }
        if (error != QNetworkReply::NoError) {
            m_result.networkErrorCode = static_cast<int>(error);
            // Our own aborts come disconnected, so a cancel here is the idle time-out's.
            const bool timedOut =
                error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError;
            fail(timedOut ? Status::timedOut : Status::networkError,
                 timedOut ? QStringLiteral("The download stopped: no data arrived in time.") : m_reply->errorString());
            return;
        }
        if (!m_bodyOpen) {
            return;  // refused in onHeaders
        }
        if (!writeAvailable()) {
            return;
        }
        if (!m_file->flush()) {
            fail(Status::writeFailed, QStringLiteral("Could not write the downloaded document: ") + m_file->errorString());
            return;
        }
        m_file->close();
        m_result.filePath = m_file->fileName();
        m_file.reset();
        m_result.status = Status::ok;
        if (m_request.progress) {
            m_request.progress(m_result.size, m_result.response.length.value_or(m_result.size));
        }
        finish();
    }

    void followRedirect() {
        const QUrl from = m_reply->url();
        const QByteArray location = m_reply->rawHeader("Location");
        if (location.isEmpty()) {
            fail(Status::httpError, QStringLiteral("The server redirected without an address."));
            return;
        }
        const QUrl to = from.resolved(QUrl::fromEncoded(location));
        if (++m_hops > m_request.maxRedirects) {
            fail(Status::tooManyRedirects, QStringLiteral("Too many redirects."));
            return;
        }
        if (!DownloadService::isWebAddress(to) ||
            (from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http") &&
             !m_request.allowInsecureRedirect)) {
            fail(Status::refused, QStringLiteral("Redirect refused: ") + to.toDisplayString());
            return;
        }
        if (m_request.onRedirect && !m_request.onRedirect(from, to)) {
            fail(Status::refused, QStringLiteral("Redirect refused: ") + to.toDisplayString());
            return;
        }
        dropReply();
        m_result.response = {};
        m_result.headersReceived = false;
        get(to);
    }

    void cancel() {
        if (m_done) {
            return;
        }
        m_request.progress = nullptr;
        m_request.onRedirect = nullptr;
        m_request.checkResponse = nullptr;
        fail(Status::cancelled, QStringLiteral("The download was cancelled."));
    }

    void fail(Status status, const QString& text) {
        if (m_done) {
            return;
        }
        m_result.status = status;
        m_result.errorText = text;
        if (m_file) {
            m_file->close();
            m_file->remove();
            m_file.reset();
        }
        finish();
    }

    void finish() {
        m_done = true;
        m_connectTimer.stop();
        dropReply();
        Q_EMIT finished(m_result);
    }

    // Disconnected first: an abort emits finished() and more, and none of it may reach us.
    void dropReply() {
        if (m_reply == nullptr) {
            return;
        }
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        if (reply->isRunning()) {
            reply->abort();
        }
        reply->deleteLater();
    }

    QNetworkAccessManager* m_manager;
    DownloadService::Request m_request;
    QNetworkReply* m_reply = nullptr;
    std::unique_ptr<QFile> m_file;
    QTimer m_connectTimer;
    Result m_result;
    int m_hops = 0;
    bool m_headersSeen = false;
    bool m_bodyOpen = false;
    bool m_done = false;
};

}  // namespace

DownloadService::DownloadService(QNetworkAccessManager* manager)
    : m_ownManager(manager == nullptr ? std::make_unique<QNetworkAccessManager>() : nullptr),
      m_manager(manager == nullptr ? m_ownManager.get() : manager) {}

DownloadService::~DownloadService() = default;

bool DownloadService::isWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QCoro::Task<DownloadService::Result> DownloadService::download(Request request) {
    auto job = std::make_unique<DownloadJob>(m_manager, std::move(request));
    SignalOrDestroyed<Result> finished(job.get(), &DownloadJob::finished);
    job->start();
    std::optional<Result> result = co_await finished;
    co_return result ? std::move(*result) : Result{};
}

#include "download_service.moc"
