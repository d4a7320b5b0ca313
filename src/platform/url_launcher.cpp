#include "platform/url_launcher.h"

#include <QDesktopServices>

namespace platform {

bool UrlLauncher::canLaunch(const QUrl& url) const {
    return url.isValid() && !url.scheme().isEmpty();
}

bool UrlLauncher::launch(const QUrl& url) {
    return canLaunch(url) && QDesktopServices::openUrl(url);
}

}  // namespace platform
