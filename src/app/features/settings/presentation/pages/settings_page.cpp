#include "features/settings/presentation/pages/settings_page.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/bloc/app_state_holders.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/share_service.h"
#include "core/utils/app_links.h"
#include "core/utils/optional_analytics.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/settings_tile.h"
#include "core/widgets/snackbar_service.h"
#include "features/settings/presentation/cubit/settings_cubit.h"
#include "features/settings/presentation/language_names.h"
#include "l10n/app_localizations.h"
#include "platform/package_info.h"
#include "platform/platform_registry.h"
#include "platform/url_launcher.h"

namespace {
const ThemeMode kThemeChoices[] = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};

// Qt sizes the popup before the style sheet's frame of its list applies, a few pixels short:
// scroll arrows came on and covered an entry. The list asks for the room every entry takes.
class ThemeModeBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        QAbstractItemView* list = view();
        int rows = 0;
        for (int row = 0; row < count(); ++row) {
            rows += list->sizeHintForRow(row);
        }
        const QMargins frame = list->contentsMargins();
        list->setMinimumHeight(rows + frame.top() + frame.bottom());
        QComboBox::showPopup();
    }
};
}

SettingsPage::SettingsPage(QWidget* parent) : RoutePage(parent) {
    setObjectName(QStringLiteral("settingsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new AppBar(this);
    layout->addWidget(m_bar);

    auto* stackHost = new QWidget(this);
    m_stack = new QStackedLayout(stackHost);
    auto* busyHost = new QWidget(stackHost);
    auto* busyLayout = new QVBoxLayout(busyHost);
    m_busy = new BusyIndicator(busyHost);
    busyLayout->addWidget(m_busy, 0, Qt::AlignCenter);
    m_stack->addWidget(busyHost);

    m_content = new QScrollArea(stackHost);
    m_content->setObjectName(QStringLiteral("settingsList"));
    m_content->setWidgetResizable(true);
    m_content->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(m_content);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(16, 8, 16, 24);
    listLayout->setSpacing(4);
    addPreferencesSection(listLayout);
    addHelpSection(listLayout);
    addAboutSection(listLayout);
    listLayout->addStretch();
    m_content->setWidget(list);
    m_stack->addWidget(m_content);
    layout->addWidget(stackHost, 1);

    SettingsCubit& settings = AppStateHolders::of<SettingsCubit>();
    m_subscription = settings.listen([this](const SettingsState& state) { render(state); });
    render(settings.state());
    // The version arrives after the first frame; until then the line is empty.
    QTimer::singleShot(0, this, &SettingsPage::loadVersion);
}

void SettingsPage::addPreferencesSection(QVBoxLayout* listLayout) {
    addSection(listLayout);
    m_themeTile = addTile(listLayout, "themeTile", MaterialIcon::palette);
    m_themeBox = new ThemeModeBox(m_themeTile);
    m_themeBox->setObjectName(QStringLiteral("themeModeBox"));
    m_themeBox->addItems({QString(), QString(), QString()});
    m_themeTile->setTrailingWidget(m_themeBox);
    connect(m_themeBox, &QComboBox::activated, this,
            [](int index) { AppStateHolders::of<SettingsCubit>().updateThemeMode(kThemeChoices[index]); });
    m_languageTile = addTile(listLayout, "languageTile", MaterialIcon::language);
    connect(m_languageTile, &SettingsTile::clicked, this,
            [this] { navigate(QStringLiteral("language"), QStringLiteral("/language")); });
    // Entries whose screens are not part of this build are left out.
    if (Router::of().hasRoute(QStringLiteral("/notes"))) {
        m_notesTile = addTile(listLayout, "notesTile", MaterialIcon::notes);
        connect(m_notesTile, &SettingsTile::clicked, this,
                [this] { navigate(QStringLiteral("notes"), QStringLiteral("/notes")); });
    }
    if (Router::of().hasRoute(QStringLiteral("/storage-reset"))) {
        m_storageTile = addTile(listLayout, "storageTile", MaterialIcon::storage);
        connect(m_storageTile, &SettingsTile::clicked, this,
                [this] { navigate(QStringLiteral("storage_reset"), QStringLiteral("/storage-reset")); });
    }
}

void SettingsPage::addHelpSection(QVBoxLayout* listLayout) {
    const bool hasReport = Router::of().hasRoute(QStringLiteral("/support/report-issue"));
    const bool hasFeedback = Router::of().hasRoute(QStringLiteral("/support/feedback"));
    const bool hasFaq = Router::of().hasRoute(QStringLiteral("/faq"));
    if (hasReport || hasFeedback || hasFaq) {
        addSection(listLayout);
    } else {
        m_sectionHeaders.append(nullptr);
    }
    if (hasReport) {
        m_reportTile = addTile(listLayout, "reportIssueTile", MaterialIcon::bugReport);
        connect(m_reportTile, &SettingsTile::clicked, this, [this] {
            navigate(QStringLiteral("report_issue"), QStringLiteral("/support/report-issue"));
        });
    }
    if (hasFeedback) {
        m_feedbackTile = addTile(listLayout, "feedbackTile", MaterialIcon::feedback);
        connect(m_feedbackTile, &SettingsTile::clicked, this,
                [this] { navigate(QStringLiteral("feedback"), QStringLiteral("/support/feedback")); });
    }
    if (hasFaq) {
        m_faqTile = addTile(listLayout, "faqTile", MaterialIcon::helpOutline);
        connect(m_faqTile, &SettingsTile::clicked, this,
                [this] { navigate(QStringLiteral("faq"), QStringLiteral("/faq")); });
    }
}

void SettingsPage::addAboutSection(QVBoxLayout* listLayout) {
    addSection(listLayout);
    m_versionTile = addTile(listLayout, "versionTile", MaterialIcon::infoOutline);
    m_versionLabel = new QLabel(m_versionTile);
    m_versionLabel->setObjectName(QStringLiteral("versionLine"));
    m_versionLabel->setProperty("role", QStringLiteral("muted"));
    m_versionTile->setTrailingWidget(m_versionLabel);
    m_aboutTile = addTile(listLayout, "aboutTile", MaterialIcon::info);
    connect(m_aboutTile, &SettingsTile::clicked, this, [this] {
        openMakerPage(QStringLiteral("about"), AppLinks::aboutPage(),
                      [] { return AppLocalizations::of().errorAboutPage(); });
    });
    m_privacyTile = addTile(listLayout, "privacyTile", MaterialIcon::privacyTip);
    connect(m_privacyTile, &SettingsTile::clicked, this, [this] {
        openMakerPage(QStringLiteral("privacy_policy"), AppLinks::privacyPage(),
                      [] { return AppLocalizations::of().errorPrivacyPolicy(); });
    });
    m_termsTile = addTile(listLayout, "termsTile", MaterialIcon::gavel);
    connect(m_termsTile, &SettingsTile::clicked, this, [this] {
        openMakerPage(QStringLiteral("terms_conditions"), AppLinks::termsPage(),
                      [] { return AppLocalizations::of().errorTermsConditions(); });
    });
    m_shareTile = addTile(listLayout, "shareAppTile", MaterialIcon::share);
    connect(m_shareTile, &SettingsTile::clicked, this, &SettingsPage::shareApplication);
}

QLabel* SettingsPage::addSection(QVBoxLayout* layout) {
    auto* header = new QLabel(this);
    header->setProperty("role", QStringLiteral("sectionHeader"));
    layout->addSpacing(m_sectionHeaders.isEmpty() ? 4 : 16);
    layout->addWidget(header);
    m_sectionHeaders.append(header);
    return header;
}

SettingsTile* SettingsPage::addTile(QVBoxLayout* layout, const char* objectName, MaterialIcon icon) {
    auto* tile = new SettingsTile(icon, this);
    tile->setObjectName(QString::fromLatin1(objectName));
    layout->addWidget(tile);
    return tile;
}

void SettingsPage::render(const SettingsState& state) {
    m_stack->setCurrentIndex(state.isLoading ? 0 : 1);
    for (int i = 0; i < 3; ++i) {
        if (kThemeChoices[i] == state.themeMode) {
            m_themeBox->setCurrentIndex(i);
        }
    }
    m_languageTile->setSubtitle(LanguageNames::nameOf(state.languageCode));
}

void SettingsPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_bar->setTitle(l10n.settingsTitle());
    const QString headers[] = {l10n.preferencesSection(), l10n.helpSupportSection(), l10n.aboutSection()};
    for (int i = 0; i < m_sectionHeaders.size() && i < 3; ++i) {
        if (m_sectionHeaders.at(i) != nullptr) {
            m_sectionHeaders.at(i)->setText(headers[i].toUpper());
        }
    }
    m_themeTile->setTitle(l10n.themeSettings());
    m_themeBox->setItemText(0, l10n.themeSystem());
    m_themeBox->setItemText(1, l10n.themeLight());
    m_themeBox->setItemText(2, l10n.themeDark());
    m_languageTile->setTitle(l10n.languageSettings());
    m_languageTile->setSubtitle(LanguageNames::nameOf(AppStateHolders::of<SettingsCubit>().state().languageCode));
    if (m_notesTile != nullptr) {
        m_notesTile->setTitle(l10n.notesTitle());
        m_notesTile->setSubtitle(l10n.notesSubtitle());
    }
    if (m_storageTile != nullptr) {
        m_storageTile->setTitle(l10n.storageResetSettingsTile());
        m_storageTile->setSubtitle(l10n.storageResetSettingsSubtitle());
    }
    if (m_reportTile != nullptr) {
        m_reportTile->setTitle(l10n.reportIssueTileTitle());
        m_reportTile->setSubtitle(l10n.reportIssueTileSubtitle());
    }
    if (m_feedbackTile != nullptr) {
        m_feedbackTile->setTitle(l10n.feedbackTileTitle());
        m_feedbackTile->setSubtitle(l10n.feedbackTileSubtitle());
    }
    if (m_faqTile != nullptr) {
        m_faqTile->setTitle(l10n.faqSettingsTile());
        m_faqTile->setSubtitle(l10n.faqSettingsSubtitle());
    }
    m_versionTile->setTitle(l10n.appVersionSettings());
    m_aboutTile->setTitle(l10n.aboutVelmoraSettings());
    m_privacyTile->setTitle(l10n.privacyPolicySettings());
    m_termsTile->setTitle(l10n.termsConditionsSettings());
    m_shareTile->setTitle(l10n.settingsShareApp());
}

void SettingsPage::loadVersion() {
    auto info = platform::PlatformRegistry::instance().get<platform::PackageInfo>();
    const platform::PackageInfo package = info ? *info : platform::PackageInfo::current();
    m_versionLabel->setText(package.version + QStringLiteral(" (") + package.buildNumber +
                            QLatin1Char(')'));
}

void SettingsPage::navigate(const QString& destination, const QString& route) {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackSettingsNavigation(destination);
    }
    Router::of().push(route);
}

void SettingsPage::openMakerPage(const QString& destination, const QUrl& page, QString (*failureText)()) {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackSettingsNavigation(destination);
    }
    auto launcher = platform::PlatformRegistry::instance().get<platform::UrlLauncher>();
    const bool opened = launcher && launcher->launch(page);
    if (!opened) {
        SnackbarService::showInfo(this, failureText());
    }
}

void SettingsPage::shareApplication() {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackSettingsNavigation(QStringLiteral("share_app"));
    }
    const QString text = AppLocalizations::of().shareAppMessage() + QLatin1Char('\n') +
                         AppLinks::storeListing().toString();
    if (sl.isRegistered<ShareService>()) {
        sl.get<ShareService>()->shareText(text);
    }
}
