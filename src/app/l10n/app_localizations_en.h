#pragma once

#include "l10n/app_localizations.h"

// The English texts.
class AppLocalizationsEn : public AppLocalizations {
public:
    AppLocalizationsEn();
    QString languageCode() const override { return QStringLiteral("en"); }
};
