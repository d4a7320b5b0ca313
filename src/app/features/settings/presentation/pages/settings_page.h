#pragma once

#include <QPointer>

#include "core/navigation/route_page.h"
#include "core/bloc/subscription.h"
#include "core/theme/material_icon.h"
#include "features/settings/presentation/cubit/settings_state.h"

class AppBar;
class BusyIndicator;
class QComboBox;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class SettingsTile;

// The fourth tab: theme, language, notes and storage; help and support; about.
class SettingsPage : public RoutePage {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);

protected:
    void retranslate() override;

private:
    // The three sections of the list, top to bottom.
    void addPreferencesSection(QVBoxLayout* listLayout);
    void addHelpSection(QVBoxLayout* listLayout);
    void addAboutSection(QVBoxLayout* listLayout);
    void render(const SettingsState& state);
    QLabel* addSection(QVBoxLayout* layout);
    SettingsTile* addTile(QVBoxLayout* layout, const char* objectName, MaterialIcon icon);
    void navigate(const QString& destination, const QString& route);
    void openMakerPage(const QString& destination, const QUrl& page, QString (*failureText)());
    void shareApplication();
    void loadVersion();

    Subscription m_subscription;
    AppBar* m_bar = nullptr;
    QStackedLayout* m_stack = nullptr;
    BusyIndicator* m_busy = nullptr;
    QScrollArea* m_content = nullptr;
    QComboBox* m_themeBox = nullptr;
    QLabel* m_versionLabel = nullptr;
    QList<QLabel*> m_sectionHeaders;
    SettingsTile* m_themeTile = nullptr;
    SettingsTile* m_languageTile = nullptr;
    SettingsTile* m_notesTile = nullptr;
    SettingsTile* m_storageTile = nullptr;
    SettingsTile* m_reportTile = nullptr;
    SettingsTile* m_feedbackTile = nullptr;
    SettingsTile* m_faqTile = nullptr;
    SettingsTile* m_versionTile = nullptr;
    SettingsTile* m_aboutTile = nullptr;
    SettingsTile* m_privacyTile = nullptr;
    SettingsTile* m_termsTile = nullptr;
    SettingsTile* m_shareTile = nullptr;
};
