#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/web/web_resolution_results.h"

class AppLocalizations;
class DownloadService;

// Turns a web address into one the PDF engine can load: a Google Drive link becomes its direct
// download address once the file behind it is seen to be a PDF; any other web address passes
// through unchanged. Nothing is downloaded here beyond the first block of a Drive answer.
class WebPdfResolverService {
public:
    explicit WebPdfResolverService(std::shared_ptr<DownloadService> downloads);

    // `texts` of the current language, or nullptr for the English texts. When `context` is given
    // and goes away, the request stops (the result is then a failure nobody needs). Never throws.
    QCoro::Task<WebPdfResolutionResult> resolve(QString address, const AppLocalizations* texts,
                                                QPointer<QObject> context = {});

    // A link on the Drive file host or the Docs host (or a subdomain of either).
    static bool isGoogleDriveUrl(const QString& address);
    static std::optional<QString> extractGoogleDriveFileId(const QString& address);
    static QUrl buildDownloadUri(const QString& identifier);

private:
    std::shared_ptr<DownloadService> m_downloads;
};
