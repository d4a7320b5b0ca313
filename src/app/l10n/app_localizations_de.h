#pragma once

#include "l10n/app_localizations.h"

// The German texts.
class AppLocalizationsDe : public AppLocalizations {
public:
    AppLocalizationsDe();
    QString languageCode() const override { return QStringLiteral("de"); }
};
