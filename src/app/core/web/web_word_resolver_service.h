#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/web/web_resolution_results.h"

class AppLocalizations;
class DownloadService;

// Downloads a Word document from a web address (a plain address, a Google Drive link, or a
// Google Docs link through its export address) into "online_word_documents" in the temporary
// folder, and checks by content type, name and leading bytes that it is a Word document.
// The body goes to disk block by block. UI thread.
class WebWordResolverService {
public:
    // Bytes received so far and the announced length (the bytes so far when none was announced).
    using ProgressCallback = std::function<void(qint64 received, qint64 expected)>;
    using TemporaryDirectory = std::function<QString()>;

    static constexpr const char* kFolderName = "online_word_documents";

    // `temporaryDirectory` gives the folder the download folder goes in (the app's temporary
    // folder when none is given).
    explicit WebWordResolverService(std::shared_ptr<DownloadService> downloads,
                                    TemporaryDirectory temporaryDirectory = {});

    // `texts` of the current language or nullptr (English). When `context` is given and goes away
    // the download stops and its file is deleted. On success the file is the caller's to delete.
    // Never throws.
    QCoro::Task<WebWordResolutionResult> resolve(QString address, const AppLocalizations* texts,
                                                 ProgressCallback onProgress = {}, QPointer<QObject> context = {});

    // A Drive or a Docs link.
    static bool isGoogleDriveUrl(const QString& address);
    static QUrl buildGoogleDocsDocxExportUri(const QString& identifier);
    // The Drive download address (shared with the spreadsheet resolver).
    static QUrl buildGoogleDriveDownloadUri(const QString& identifier);

private:
    std::shared_ptr<DownloadService> m_downloads;
    TemporaryDirectory m_temporaryDirectory;
};
