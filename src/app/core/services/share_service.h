#pragma once

#include <QRect>
#include <QString>

#include <memory>
#include <optional>

#include "core/services/share_sheet.h"
#include "core/documents/document_entity.h"

class AppLocalizations;

// Hands a document, a web link or a text to the share sheet. Every operation catches every
// error (to the developer log) and then answers none; otherwise it answers what the sheet
// reported. Nothing is shown to the user on failure. One shared instance; UI thread.
class ShareService {
public:
    explicit ShareService(std::shared_ptr<ShareSheet> sheet);

    // Shares the web link the document came from (`originalUrl`, else its path or id when those
    // are web links) with shareUrl, otherwise the file with shareFile.
    std::optional<ShareResult> shareDocument(const DocumentEntity& document,
                                             const AppLocalizations& texts,
                                             const std::optional<QString>& originalUrl = {},
                                             const std::optional<QRect>& sharePositionOrigin = {});
    // The file with the message and subject, or the message alone when no file is at the path.
    std::optional<ShareResult> shareFile(const QString& name, const QString& filePath,
                                         const AppLocalizations& texts,
                                         const std::optional<QRect>& sharePositionOrigin = {});
    // The message with the link, subject and title.
    std::optional<ShareResult> shareUrl(const QString& name, const AppLocalizations& texts,
                                        const std::optional<QRect>& sharePositionOrigin,
                                        const QString& link);
    std::optional<ShareResult> shareText(const QString& text);

private:
    std::optional<ShareResult> send(const ShareRequest& request);

    std::shared_ptr<ShareSheet> m_sheet;
};
