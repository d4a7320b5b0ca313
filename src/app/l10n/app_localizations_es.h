#pragma once

#include "l10n/app_localizations.h"

// The Spanish texts.
class AppLocalizationsEs : public AppLocalizations {
public:
    AppLocalizationsEs();
    QString languageCode() const override { return QStringLiteral("es"); }
};
