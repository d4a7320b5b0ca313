#pragma once

#include <QUrl>

// Addresses of the maker's web pages and of the store listing. The hosts and the application
// identifier are build settings: pass -DVELMORA_STORE_HOST=..., -DVELMORA_APPLICATION_ID=...,
// -DVELMORA_WEBSITE_HOST=... as compile definitions to change them.
#ifndef VELMORA_STORE_HOST
#define VELMORA_STORE_HOST "play.google.com"
#endif
#ifndef VELMORA_APPLICATION_ID
#define VELMORA_APPLICATION_ID "com.app.velmora"
#endif
#ifndef VELMORA_WEBSITE_HOST
#define VELMORA_WEBSITE_HOST "velmora.app"
#endif

class AppLinks {
public:
    static constexpr const char* kStoreHost = VELMORA_STORE_HOST;
    static constexpr const char* kStoreListingPath = "/store/apps/details";
    static constexpr const char* kApplicationId = VELMORA_APPLICATION_ID;
    static constexpr const char* kWebsiteHost = VELMORA_WEBSITE_HOST;
    static constexpr const char* kAboutPath = "/about";
    static constexpr const char* kPrivacyPath = "/privacy";
    static constexpr const char* kTermsPath = "/terms";

    // https://<store host>/store/apps/details?id=<application id>
    static QUrl storeListing();
    // https://<web site host>/about, /privacy, /terms
    static QUrl aboutPage();
    static QUrl privacyPage();
    static QUrl termsPage();
};
