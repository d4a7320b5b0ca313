#include "features/reader/pdf/engine/pdf_loader.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>

#include <memory>

#include <qcoro/qcorosignal.h>

#include "core/utils/app_folders.h"

namespace {

struct Download {
    QString filePath;  // set on success
    QString errorText;
};

// Whether callbacks may still run: no context was given, or it still exists.
struct Context {
    QPointer<QObject> object;
    bool given = false;
    bool alive() const { return !given || !object.isNull(); }
};

QCoro::Task<Download> download(QUrl url, QString folder, PdfLoader::ProgressCallback progress,
                               Context context, int transferTimeoutMs) {
    Download result;
    QDir().mkpath(folder);
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("pdf-download-XXXXXX.pdf")));
    if (!file.open()) {
        result.errorText = QStringLiteral("Could not create a temporary file in ") + folder;
        co_return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    request.setTransferTimeout(transferTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QNetworkReply* replyPtr = reply.get();
    bool writeFailed = false;
    QObject::connect(replyPtr, &QNetworkReply::readyRead, replyPtr,
                     [&file, &writeFailed, replyPtr] {
                         if (file.write(replyPtr->readAll()) < 0) {
                             writeFailed = true;
                             replyPtr->abort();
                         }
                     });
    QObject::connect(replyPtr, &QNetworkReply::downloadProgress, replyPtr,
                     [progress, context](qint64 received, qint64 total) {
                         if (progress && context.alive()) {
                             progress(received,
                                      total > 0 ? std::optional<qint64>(total) : std::nullopt);
                         }
                     });
    if (context.given) {
        if (context.object) {
            QObject::connect(context.object, &QObject::destroyed, replyPtr, &QNetworkReply::abort);
        } else {
            replyPtr->abort();
        }
    }
    if (!replyPtr->isFinished()) {
        co_await qCoro(replyPtr, &QNetworkReply::finished);
    }
    if (!writeFailed && file.write(replyPtr->readAll()) < 0) {
        writeFailed = true;
    }
    if (writeFailed || !file.flush()) {
        result.errorText =
            QStringLiteral("Could not write the downloaded document: ") + file.errorString();
    } else if (replyPtr->error() != QNetworkReply::NoError) {
        result.errorText = replyPtr->errorString();
    } else {
        file.setAutoRemove(false);
        result.filePath = file.fileName();
    }
    co_return result;
}

QCoro::Task<PdfDocument::OpenResult> openWithPasswords(QString filePath,
                                                       PdfLoader::PasswordCallback askPassword,
                                                       Context context) {
    PdfDocument::OpenResult result = PdfDocument::open(filePath);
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
        result = PdfDocument::open(filePath, *password);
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
    const QString folder =
        options.downloadFolder.isEmpty() ? AppFolders::current().temp : options.downloadFolder;
    const Download downloaded = co_await download(QUrl(source), folder, options.progress, context,
                                                  options.transferTimeoutMs);
    if (downloaded.filePath.isEmpty()) {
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
