#pragma once

#include <QUrl>

#include <functional>

#include "core/services/share_dialog_texts.h"
#include "core/services/share_sheet.h"

// The share sheet on desktops that have none: a small dialog that shows what is shared and
// offers to copy the text (or the file's path), to send it by e-mail through a mailto: address,
// and for a file to show it in its folder. Each share opens its own window, which deletes itself
// when closed. Its look comes from the application's theme (object names "shareDialog",
// "shareCopyText", ...). UI thread; needs a QApplication.
class ShareDialog : public ShareSheet {
public:
    // Opens addresses (mailto:, file:) in the user's programs; answers whether that worked.
    using UrlOpener = std::function<bool(const QUrl&)>;

    // The default opener is QDesktopServices::openUrl.
    explicit ShareDialog(ShareDialogTexts texts = {}, UrlOpener openUrl = {});

    // Shows the dialog, window-modal over the active window, next to the request's anchor.
    ShareResult share(const ShareRequest& request) override;

private:
    ShareDialogTexts m_texts;
    UrlOpener m_openUrl;
};
