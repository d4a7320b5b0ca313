#pragma once

#include <QUrl>

namespace platform {

// Opens addresses in the user's browser, mail program or file manager.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool canLaunch(const QUrl& url) const;
    virtual bool launch(const QUrl& url);
};

}  // namespace platform
