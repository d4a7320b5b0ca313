#pragma once

#include <QString>
#include <QTranslator>
#include <QWidget>

#include <memory>
#include <optional>

#include "core/bloc/subscription.h"
#include "core/theme/app_theme.h"

class Navigator;
class SettingsCubit;
struct SettingsState;

// Root of the user interface: follows the settings for theme and language, holds the window's
// navigation and turns Escape, Alt+Left and the mouse's back button into the back action.
class VelmoraApp : public QWidget {
    Q_OBJECT
public:
    explicit VelmoraApp(QWidget* parent = nullptr);
    ~VelmoraApp() override;

    Navigator* navigator() const { return m_navigator; }
    // The language whose texts are shown ("en", "hi", "es", "fr", "de").
    QString languageCode() const { return m_languageCode; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applySettings(const SettingsState& state);
    void applyLanguage(const QString& languageCode);

    std::shared_ptr<SettingsCubit> m_settings;
    Subscription m_subscription;
    Navigator* m_navigator = nullptr;
    QString m_languageCode;
    std::optional<AppTheme::Brightness> m_brightness;
    QTranslator m_qtTranslator;
    bool m_qtTranslatorInstalled = false;
};
