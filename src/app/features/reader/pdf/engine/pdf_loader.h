#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/reader/pdf/engine/pdf_document.h"

class AppLocalizations;

// Opens a PDF from a file path or a web address, asking for a password as long as one is
// needed. UI thread: the steps are asynchronous on the event loop (QCoro tasks); the file
// parse runs on a worker.
class PdfLoader {
public:
    // Asked when the document needs a password. `retry` is true when a password given before
    // was refused. Gives the password, or nothing (or "") to give up: the result is then
    // passwordRequired.
    using PasswordCallback = std::function<QCoro::Task<std::optional<QString>>(bool retry)>;
    // Bytes received so far and the total when the server tells it.
    using ProgressCallback = std::function<void(qint64 received, std::optional<qint64> total)>;

    struct Options {
        PasswordCallback askPassword;  // none: a protected document gives passwordRequired
        ProgressCallback progress;
        // When set and it goes away (the screen closed), the download stops and no callback
        // is called any more.
        QPointer<QObject> context;
        // Where a download is written; AppFolders::current().temp when empty.
        QString downloadFolder;
        // A transfer that receives nothing for this long fails.
        int transferTimeoutMs = 30000;
        // The texts of resolver failures (Drive links); English when none.
        const AppLocalizations* texts = nullptr;
    };

    // "http://" or "https://" at the start, exactly.
    static bool isWebAddress(const QString& source);

    // Opens `source`. A web address goes through the web PDF resolver (a Google Drive link
    // becomes its direct download, a Drive file that is not a PDF fails with the resolver's
    // text), then is downloaded (redirects followed) to a temporary file that
    // is deleted when the document goes away, or at once when it does not open. A network
    // failure gives status error with the failure's text.
    static QCoro::Task<PdfDocument::OpenResult> load(QString source, Options options);

    // The password loop alone: first without a password, then with each one the callback gives.
    static QCoro::Task<PdfDocument::OpenResult> openFile(QString filePath,
                                                         PasswordCallback askPassword,
                                                         QPointer<QObject> context = {});
};
