#pragma once

#include "l10n/app_localizations.h"

// The French texts.
class AppLocalizationsFr : public AppLocalizations {
public:
    AppLocalizationsFr();
    QString languageCode() const override { return QStringLiteral("fr"); }
};
