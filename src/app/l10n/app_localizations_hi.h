#pragma once

#include "l10n/app_localizations.h"

// The Hindi texts.
class AppLocalizationsHi : public AppLocalizations {
public:
    AppLocalizationsHi();
    QString languageCode() const override { return QStringLiteral("hi"); }
};
