#pragma once

#include <QLocale>
#include <QString>

#include <array>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>

#include "l10n/app_localizations_keys.h"

// The interface texts of one language. One concrete table per language fills every key; a table
// is immutable once built. Screens read the table in force with AppLocalizations::of().
class AppLocalizations {
public:
    enum class Key : int {
#define VELMORA_L10N_ENUM(k) k,
        VELMORA_L10N_PLAIN_KEYS(VELMORA_L10N_ENUM) VELMORA_L10N_PARAMETERISED_KEYS(VELMORA_L10N_ENUM)
#undef VELMORA_L10N_ENUM
            count
    };
    static constexpr int kKeyCount = static_cast<int>(Key::count);

    virtual ~AppLocalizations() = default;
    AppLocalizations(const AppLocalizations&) = delete;
    AppLocalizations& operator=(const AppLocalizations&) = delete;

    // "en", "hi", "es", "fr" or "de".
    virtual QString languageCode() const = 0;

#define VELMORA_L10N_GETTER(k) \
    QString k() const { return text(Key::k); }
    VELMORA_L10N_PLAIN_KEYS(VELMORA_L10N_GETTER)
#undef VELMORA_L10N_GETTER

    QString cacheSize(const QString& size) const;
    // The numbers formatted for the table's language.
    QString contentSearchIndexing(int indexed, int total) const;
    QString contentSearchMatchCount(int count) const;
    QString deleteCategoryConfirmMessage(const QString& name) const;
    QString deleteDocumentConfirmMessage(const QString& name) const;
    QString downloadingExcelProgress(int percent) const;
    QString downloadingWordProgress(int percent) const;
    QString errorLoadBookmarks(const QString& error) const;
    QString errorLoadDocuments(const QString& error) const;
    QString errorLoadRecents(const QString& error) const;
    QString pageNumberRange(int count) const;
    QString pageNumberText(int page) const;
    QString searchMatchCount(int current, int total) const;
    QString shareDefaultMessage(const QString& name) const;
    QString shareSubject(const QString& name) const;
    QString storageResetError(const QString& error) const;
    QString ttsPausedOnPage(int page) const;
    QString ttsReadingPage(int page, int total) const;

    // The text of a key as the table holds it; a parameterised key gives its template.
    QString text(Key key) const { return m_texts[static_cast<int>(key)]; }
    // The key's name as screens and tests know it ("delete", "settingsTitle").
    static QString keyName(Key key);
    static bool isParameterised(Key key);

    // The table in force for the whole interface (English until the root chooses a locale).
    static const AppLocalizations& of();
    // Makes the table of `languageCode` the one in force; the code must be supported.
    static void setCurrent(const QString& languageCode);

protected:
    using Entry = std::pair<Key, const char*>;  // UTF-8
    explicit AppLocalizations(std::initializer_list<Entry> entries);

private:
    QString fill(Key key, std::initializer_list<std::pair<const char*, QString>> values) const;

    std::array<QString, kKeyCount> m_texts;
};

// Raised for a locale whose language has no table.
class UnsupportedLocaleError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The table for the locale's language code alone ("de_CH" gives German). Throws
// UnsupportedLocaleError naming the locale for any language other than the five.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale& locale);
