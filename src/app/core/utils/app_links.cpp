#include "core/utils/app_links.h"

#include <QUrlQuery>

namespace {

QUrl httpsUrl(const char* host, const char* path) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(host));
    url.setPath(QString::fromLatin1(path));
    return url;
}

}  // namespace

QUrl AppLinks::storeListing() {
    QUrl url = httpsUrl(kStoreHost, kStoreListingPath);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), QString::fromLatin1(kApplicationId));
    url.setQuery(query);
    return url;
}

QUrl AppLinks::aboutPage() {
    return httpsUrl(kWebsiteHost, kAboutPath);
}

QUrl AppLinks::privacyPage() {
    return httpsUrl(kWebsiteHost, kPrivacyPath);
}

QUrl AppLinks::termsPage() {
    return httpsUrl(kWebsiteHost, kTermsPath);
}
