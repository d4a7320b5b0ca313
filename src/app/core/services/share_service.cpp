#include "core/services/share_service.h"

#include <QDebug>
#include <QMimeDatabase>

#include <exception>

#include "core/utils/app_links.h"
#include "core/utils/file_path_codec.h"
#include "l10n/app_localizations.h"

namespace {

bool isWebLink(const QString& text) {
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

QString storeLink() {
    return AppLinks::storeListing().toString(QUrl::FullyEncoded);
}

QString downloadLines(const AppLocalizations& texts) {
    return texts.shareDownloadPrompt() + u'\n' + storeLink();
}

}  // namespace

ShareService::ShareService(std::shared_ptr<ShareSheet> sheet) : m_sheet(std::move(sheet)) {}

std::optional<ShareResult> ShareService::shareDocument(
    const DocumentEntity& document, const AppLocalizations& texts,
    const std::optional<QString>& originalUrl, const std::optional<QRect>& sharePositionOrigin) {
    QString link;
    if (originalUrl && !originalUrl->isEmpty()) {
        link = *originalUrl;
    } else if (isWebLink(document.path)) {
        link = document.path;
    } else if (isWebLink(document.id)) {
        link = document.id;
    }
    if (!link.isEmpty()) {
        return shareUrl(document.name, texts, sharePositionOrigin, link);
    }
    return shareFile(document.name, document.path, texts, sharePositionOrigin);
}

std::optional<ShareResult> ShareService::shareFile(
    const QString& name, const QString& filePath, const AppLocalizations& texts,
    const std::optional<QRect>& sharePositionOrigin) {
    try {
        ShareRequest request;
        request.text =
            texts.shareDefaultMessage(name) + QStringLiteral("\n\n") + downloadLines(texts);
        request.anchor = sharePositionOrigin;
        // A folder at the path is no file to attach either.
        if (FilePathCodec::isFile(filePath)) {
            request.filePath = filePath;
            request.mimeType =
                QMimeDatabase().mimeTypeForFile(filePath, QMimeDatabase::MatchExtension).name();
            request.subject = texts.shareSubject(name);
        }
        return send(request);
    } catch (const std::exception& error) {
        qDebug() << "Sharing the file failed:" << error.what();
    } catch (...) {
        qDebug() << "Sharing the file failed.";
    }
    return std::nullopt;
}

std::optional<ShareResult> ShareService::shareUrl(const QString& name,
                                                  const AppLocalizations& texts,
                                                  const std::optional<QRect>& sharePositionOrigin,
                                                  const QString& link) {
    try {
        ShareRequest request;
        request.text = texts.shareDefaultMessage(name) + QStringLiteral("\n\n") +
                       texts.shareDocumentLink() + u'\n' + link + QStringLiteral("\n\n") +
                       downloadLines(texts);
        request.subject = texts.shareSubject(name);
        request.title = request.subject;
        request.anchor = sharePositionOrigin;
        return send(request);
    } catch (const std::exception& error) {
        qDebug() << "Sharing the link failed:" << error.what();
    } catch (...) {
        qDebug() << "Sharing the link failed.";
    }
    return std::nullopt;
}

std::optional<ShareResult> ShareService::shareText(const QString& text) {
    ShareRequest request;
    request.text = text;
    return send(request);
}

std::optional<ShareResult> ShareService::send(const ShareRequest& request) {
    try {
        return m_sheet->share(request);
    } catch (const std::exception& error) {
        qDebug() << "Sharing failed:" << error.what();
    } catch (...) {
        qDebug() << "Sharing failed.";
    }
    return std::nullopt;
}
