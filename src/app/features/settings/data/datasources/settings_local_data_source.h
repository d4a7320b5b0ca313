#pragma once

#include <QString>
#include <optional>

// The user's preferences in the `settings` box. Reads give none for a missing key and throw
// StoredValueTypeError when the key holds another kind of value; writes throw
// boxstore::BoxStoreError when they fail. Synchronous; call from the UI thread.
class SettingsLocalDataSource {
public:
    virtual ~SettingsLocalDataSource() = default;

    // "selectedLanguage": "system", "en", "hi", "es", "fr" or "de".
    virtual std::optional<QString> getLanguage() const = 0;
    virtual void saveLanguage(const QString& languageCode) = 0;
    // "themeMode" exactly as stored; mapping it to a theme (0 system, 1 light, 2 dark, any other
    // number system) is the caller's: see ThemeModeValues.
    virtual std::optional<qint64> getThemeMode() const = 0;
    virtual void saveThemeMode(qint64 themeMode) = 0;
    // "keepScreenOn".
    virtual std::optional<bool> getKeepScreenOn() const = 0;
};
