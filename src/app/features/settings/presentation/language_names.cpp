#include "features/settings/presentation/language_names.h"

#include "l10n/app_localizations.h"

const QStringList& LanguageNames::choices() {
    static const QStringList codes{QStringLiteral("system"), QStringLiteral("en"), QStringLiteral("hi"),
                                   QStringLiteral("es"),     QStringLiteral("fr"), QStringLiteral("de")};
    return codes;
}

QString LanguageNames::nameOf(const QString& code) {
    if (code == QLatin1String("system")) return AppLocalizations::of().languageSystem();
    if (code == QLatin1String("hi")) return QStringLiteral("हिंदी");
    if (code == QLatin1String("es")) return QStringLiteral("Español");
    if (code == QLatin1String("fr")) return QStringLiteral("Français");
    if (code == QLatin1String("de")) return QStringLiteral("Deutsch");
    return QStringLiteral("English");
}
