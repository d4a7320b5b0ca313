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

// Downloads a spreadsheet (.xlsx, .xls or .csv) from a web address (a plain address, a Google
// Drive link, or a Google Sheets link through its export address) into "online_excel_documents"
// in the temporary folder, and checks by content type, name and leading bytes that it is one.
// The body goes to disk block by block. UI thread.
class WebExcelResolverService {
public:
    // Bytes received so far and the announced length (the bytes so far when none was announced).
    using ProgressCallback = std::function<void(qint64 received, qint64 expected)>;
    using TemporaryDirectory = std::function<QString()>;

    static constexpr const char* kFolderName = "online_excel_documents";

    explicit WebExcelResolverService(std::shared_ptr<DownloadService> downloads,
                                     TemporaryDirectory temporaryDirectory = {});

    // As WebWordResolverService::resolve; a failure also carries its reason.
    QCoro::Task<WebExcelResolutionResult> resolve(QString address, const AppLocalizations* texts,
                                                  ProgressCallback onProgress = {}, QPointer<QObject> context = {});

    static QUrl buildGoogleSheetsXlsxExportUri(const QString& identifier);

private:
    std::shared_ptr<DownloadService> m_downloads;
    TemporaryDirectory m_temporaryDirectory;
};
