#pragma once

#include <QString>
#include <optional>

// The user's preferences as stored. Reads give none for a missing setting; failures are thrown
// (a stored value of the wrong kind, a write the store refused). Synchronous; UI thread.
class SettingsRepository {
public:
    virtual ~SettingsRepository() = default;

    // The stored number, unmapped: ThemeModeValues turns it into a theme.
    virtual std::optional<qint64> getThemeMode() const = 0;
    virtual void saveThemeMode(qint64 themeMode) = 0;
    virtual std::optional<QString> getLanguage() const = 0;
    virtual void saveLanguage(const QString& languageCode) = 0;
    virtual std::optional<bool> getKeepScreenOn() const = 0;
};
