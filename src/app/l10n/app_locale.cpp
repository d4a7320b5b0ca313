#include "l10n/app_locale.h"

#include <QHash>

const QStringList& AppLocale::supportedLanguageCodes() {
    static const QStringList codes{QStringLiteral("en"), QStringLiteral("hi"), QStringLiteral("es"),
                                   QStringLiteral("fr"), QStringLiteral("de")};
    return codes;
}

QString AppLocale::canonicalLanguageCode(const QString& code) {
    static const QHash<QString, QString> replaced{
        {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("in"), QStringLiteral("id")},
        {QStringLiteral("ji"), QStringLiteral("yi")},
        {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    const QString lower = code.toLower();
    return replaced.value(lower, lower);
}

QString AppLocale::languageCodeOf(const QLocale& locale) {
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) {
        return {};
    }
    return canonicalLanguageCode(QLocale::languageToCode(locale.language()));
}

QString AppLocale::resolveDeviceLanguage(const std::optional<QLocale>& deviceLocale) {
    if (!deviceLocale) {
        return QStringLiteral("en");
    }
    const QString code = languageCodeOf(*deviceLocale);
    for (const QString& supported : supportedLanguageCodes()) {
        if (supported == code) {
            return supported;
        }
    }
    return QStringLiteral("en");
}

QString AppLocale::effectiveLanguage(const QString& storedLanguage,
                                     const std::optional<QLocale>& deviceLocale) {
    if (storedLanguage == QLatin1String("system")) {
        return resolveDeviceLanguage(deviceLocale);
    }
    const QString code = canonicalLanguageCode(storedLanguage);
    // A stored code outside the five cannot pick a table; the device decides instead.
    return supportedLanguageCodes().contains(code) ? code : resolveDeviceLanguage(deviceLocale);
}

namespace {
std::function<std::optional<QLocale>()>& deviceLocaleSource() {
    static std::function<std::optional<QLocale>()> source;
    return source;
}
}  // namespace

void AppLocale::setDeviceLocaleSource(std::function<std::optional<QLocale>()> source) {
    deviceLocaleSource() = std::move(source);
}

std::optional<QLocale> AppLocale::deviceLocale() {
    if (deviceLocaleSource()) {
        return deviceLocaleSource()();
    }
    const QStringList languages = QLocale::system().uiLanguages();
    if (languages.isEmpty()) {
        return std::nullopt;
    }
    const QLocale locale(languages.first());
    if (locale.language() == QLocale::C) {
        return std::nullopt;
    }
    return locale;
}
