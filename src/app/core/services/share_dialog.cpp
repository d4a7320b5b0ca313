#include "core/services/share_dialog.h"

#include <QApplication>
#include <QDesktopServices>

#include "core/services/share_dialog_window.h"

ShareDialog::ShareDialog(ShareDialogTexts texts, UrlOpener openUrl)
    : m_texts(std::move(texts)), m_openUrl(std::move(openUrl)) {
    if (!m_openUrl) {
        m_openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    }
}

ShareResult ShareDialog::share(const ShareRequest& request) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return ShareResult::unavailable;
    }
    auto* window = new ShareDialogWindow(request, m_texts, m_openUrl, QApplication::activeWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::WindowModal);
    window->adjustSize();
    if (request.anchor) {
        window->placeNear(*request.anchor);
    }
    window->open();
    return ShareResult::shown;
}
