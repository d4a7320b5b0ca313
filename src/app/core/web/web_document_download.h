#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/web/web_fetch.h"

class DownloadService;

// The part the Word and spreadsheet resolvers share: fetch, refuse sign-in pages and PDFs, stream
// the body into a temporary file, refuse empty bodies and PDF bytes. The caller decides the
// format and owns `filePath` when `kind` is downloaded; in every other case no file remains.
struct WebDocumentDownload {
    using ProgressCallback = std::function<void(qint64 received, qint64 expected)>;

    enum class Kind { downloaded, privateFile, pdf, empty, failed };

    Kind kind = Kind::failed;
    web_fetch::Judged judged;  // failed: how
    QString name;              // the document's name (headers, else the address, else the fallback)
    QString contentType;       // lower case
    QString filePath;
    QByteArray head;

    static QCoro::Task<WebDocumentDownload> run(std::shared_ptr<DownloadService> downloads, QUrl target,
                                                QByteArray accept, QString folder, QString givenAddress,
                                                QString fallbackName, ProgressCallback onProgress,
                                                QPointer<QObject> context);
};
