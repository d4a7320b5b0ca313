#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Which interface language is in force: the stored choice, or the device's language when the
// choice is "system".
class AppLocale {
public:
    // "en", "hi", "es", "fr", "de", in the order the interface offers them.
    static const QStringList& supportedLanguageCodes();

    // The two-letter language code of a locale, with deprecated ISO 639 codes replaced
    // ("iw" gives "he"); the country and script parts are ignored.
    static QString languageCodeOf(const QLocale& locale);
    // The same replacement on a bare code: "iw" -> "he", "in" -> "id", "ji" -> "yi", "jw" -> "jv".
    static QString canonicalLanguageCode(const QString& code);

    // The device locale resolved against the supported languages: none or an unsupported
    // language gives "en".
    static QString resolveDeviceLanguage(const std::optional<QLocale>& deviceLocale);

    // The language the interface shows for a stored choice ("system" follows the device).
    static QString effectiveLanguage(const QString& storedLanguage,
                                     const std::optional<QLocale>& deviceLocale);

    // The device's preferred locale as the system reports it; none when it reports nothing usable.
    static std::optional<QLocale> deviceLocale();
    // Tests stand in for the device; an empty function restores the system's answer.
    static void setDeviceLocaleSource(std::function<std::optional<QLocale>()> source);
};
