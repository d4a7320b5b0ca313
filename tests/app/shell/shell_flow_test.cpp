#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QCoroTask>
#include <QToolButton>

#include "core/navigation/navigator.h"
#include "app/reader/unsupported_page.h"
#include "app/widgets/bottom_nav_bar.h"
#include "core/services/external_document_coordinator.h"
#include "core/storage/box_names.h"
#include "core/storage/settings_keys.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/bottom_sheet.h"
#include "core/widgets/snackbar_service.h"
#include "engine/binary_messenger.h"
#include "engine/method_channel.h"
#include "core/documents/document_entity.h"
#include "features/onboarding/presentation/pages/onboarding_page.h"
#include "features/onboarding/presentation/widgets/page_indicator.h"
#include "l10n/app_localizations.h"
#include "shell_fixture.h"

using shell_tests::ShellFixture;

namespace {

std::shared_ptr<boxstore::Box> settingsBox() { return sl.get<boxstore::Box>(); }

QString snackbarText(QWidget* window) {
    QWidget* bar = SnackbarService::current(window);
    if (bar == nullptr || !bar->isVisible()) {
        return {};
    }
    auto* label = bar->findChild<QLabel*>(QStringLiteral("snackbarMessage"));
    return label ? label->text() : QString();
}

// Every label text shown on screen, for checks of the language in force.
QStringList visibleTexts(QWidget* root) {
    QStringList texts;
    for (auto* label : root->findChildren<QLabel*>()) {
        if (label->isVisible()) texts << label->text();
    }
    for (auto* button : root->findChildren<QAbstractButton*>()) {
        if (button->isVisible()) texts << button->text();
    }
    return texts;
}

}  // namespace

TEST_F(ShellFixture, FirstStartGoesThroughLanguageAndIntroductionThenStraightHome) {
    startApp();
    ASSERT_TRUE(waitForLocation("/language"));
    auto* german = find("languageTile_de");
    ASSERT_NE(german, nullptr);
    QTest::mouseClick(german, Qt::LeftButton);
    // Choosing alone changes nothing yet.
    EXPECT_EQ(app->languageCode(), "en");
    QTest::mouseClick(find<QPushButton>("continueButton"), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/onboarding"));
    EXPECT_EQ(app->languageCode(), "de");
    EXPECT_EQ(find<QLabel>("onboardingTitle1")->text(), lookupAppLocalizations(QLocale("de"))->onboardingTitle1());

    QTest::mouseClick(find<QPushButton>("skipButton"), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/home"));
    EXPECT_EQ(settingsBox()->get(SettingsKeys::kSelectedLanguage).as<std::string>(), "de");
    EXPECT_EQ(settingsBox()->get(SettingsKeys::kHasCompletedOnboarding), boxstore::Value(true));

    restart();
    ASSERT_TRUE(waitForLocation("/home"));
    EXPECT_EQ(app->languageCode(), "de");
    EXPECT_EQ(AppRouter::router().rootNavigator()->depth(), 1);
}

TEST_F(ShellFixture, IntroductionEndsWithGetStartedOnTheLastPage) {
    settingsBox()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
    startApp();
    ASSERT_TRUE(waitForLocation("/onboarding"));
    auto* next = find<QToolButton>("nextButton");
    auto* getStarted = find<QPushButton>("getStartedButton");
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(getStarted->isVisible());
    // Where the shown page's icon and title, the indicator and Skip are drawn in the window.
    const auto placesOnPage = [&](int page) {
        QList<QRect> places;
        for (QWidget* widget :
             {find(QStringLiteral("onboardingIcon%1").arg(page)),
              find(QStringLiteral("onboardingTitle%1").arg(page)),
              static_cast<QWidget*>(window->findChild<PageIndicator*>()), find("skipButton")}) {
            EXPECT_NE(widget, nullptr);
            places << (widget ? QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size())
                              : QRect());
        }
        return places;
    };
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::qWait(OnboardingPage::kNextPageMs + 100);
    const QList<QRect> before = placesOnPage(2);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return getStarted->isVisible(); }));
    EXPECT_FALSE(next->isVisible());
    QTest::qWait(OnboardingPage::kNextPageMs + 100);
    // Nothing moves when the arrow gives way to "Get Started".
    EXPECT_EQ(placesOnPage(3), before);
    QTest::mouseClick(getStarted, Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/home"));
}

TEST_F(ShellFixture, BackActionsOnTheMainScreen) {
    settingsBox()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
    settingsBox()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    MainScreen::setClock([&] { return now; });
    startApp();
    ASSERT_TRUE(waitForLocation("/home"));

    AppRouter::router().go("/recent");
    EXPECT_EQ(AppRouter::router().location(), "/recent");
    QTest::keyClick(app, Qt::Key_Escape);
    EXPECT_EQ(AppRouter::router().location(), "/home");

    QTest::keyClick(app, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(snackbarText(window.get()), "Swipe back again to exit");
    now = now.addMSecs(2500);
    AppRouter::router().back();
    EXPECT_TRUE(exitCodes.empty()) << "2.5 s apart shows the message again";
    EXPECT_EQ(snackbarText(window.get()), "Swipe back again to exit");
    now = now.addMSecs(1500);
    AppRouter::router().back();
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_F(ShellFixture, TabsKeepTheirStacksAndReTappingReturnsToTheFirstScreen) {
    settingsBox()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
    settingsBox()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
    startApp();
    ASSERT_TRUE(waitForLocation("/home"));
    MainScreen* shell = AppRouter::router().mainScreen();
    ASSERT_NE(shell, nullptr);
    QTest::mouseClick(shell->bottomBar()->item(3), Qt::LeftButton);
    EXPECT_EQ(AppRouter::router().location(), "/settings");
    shell->tabNavigator(3)->push(new QWidget());
    QTest::mouseClick(shell->bottomBar()->item(1), Qt::LeftButton);
    EXPECT_EQ(shell->tabNavigator(3)->depth(), 2) << "switching tabs keeps the tab's screens";
    QTest::mouseClick(shell->bottomBar()->item(3), Qt::LeftButton);
    EXPECT_EQ(shell->tabNavigator(3)->depth(), 2);
    QTest::mouseClick(shell->bottomBar()->item(3), Qt::LeftButton);
    EXPECT_EQ(shell->tabNavigator(3)->depth(), 1);
    EXPECT_EQ(shell->cubit().state().currentIndex, 3);

    // Keys switch tabs, but not under an open sheet, which belongs to the tab it came from.
    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(AppRouter::router().location(), "/recent");
    QPointer<BottomSheet> sheet = BottomSheet::show(window.get(), new QLabel("Sheet"));
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(AppRouter::router().location(), "/recent");
    sheet->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }));
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(AppRouter::router().location(), "/home");
}

TEST_F(ShellFixture, RedirectedRoutesAndUnsupportedDocumentsLandWhereTheyShould) {
    settingsBox()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
    settingsBox()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
    startApp();
    ASSERT_TRUE(waitForLocation("/home"));
    AppRouter::router().go("/settings");
    // The permission page is built, finds access granted and passes on to the main screen.
    AppRouter::router().push("/permission");
    EXPECT_EQ(AppRouter::router().rootNavigator()->top()->objectName(), "permissionPage");
    ASSERT_TRUE(waitForLocation("/home"));
    AppRouter::router().go("/default-reader");
    EXPECT_EQ(AppRouter::router().location(), "/home");

    DocumentEntity text;
    text.id = text.path = dir.path() + "/notes.txt";
    text.name = "notes.txt";
    AppRouter::router().push("/reader", QVariant::fromValue(text));
    auto* page = qobject_cast<UnsupportedPage*>(AppRouter::router().rootNavigator()->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->message(), "Format not supported yet.");
    EXPECT_TRUE(visibleTexts(page).contains("Unsupported"));
    QTest::keyClick(app, Qt::Key_Escape);
    EXPECT_EQ(AppRouter::router().location(), "/home");
}

TEST_F(ShellFixture, AHandedOverDocumentThatCannotBeOpenedLeavesTheSplashAsUsual) {
    // The host kept a launch document whose map names no file.
    engine::BinaryMessenger hostEnd;
    engine::BinaryMessenger libraryEnd;
    engine::BinaryMessenger::connect(hostEnd, libraryEnd);
    const QString name = QString::fromLatin1(ExternalDocumentCoordinator::kChannelName);
    engine::MethodChannel host(&hostEnd, name);
    host.setMethodCallHandler([](const engine::MethodCall&, engine::MethodResultSink result) {
        result.success(engine::EncodableMap{{"type", "local"}});
    });
    auto coordinator = std::make_shared<ExternalDocumentCoordinator>(
        std::make_shared<engine::MethodChannel>(&libraryEnd, name));
    sl.registerLazySingleton<ExternalDocumentCoordinator>([coordinator] { return coordinator; });
    QCoro::waitFor(coordinator->initialize());
    ASSERT_TRUE(coordinator->pendingInitialDocument().has_value());

    startApp();
    EXPECT_TRUE(waitForLocation("/language"));
    EXPECT_FALSE(coordinator->pendingInitialDocument().has_value());
    stopApp();
    sl.reset();
}

TEST_F(ShellFixture, AnUnsupportedScreenAloneOnTheStackGoesHomeOnBack) {
    settingsBox()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
    settingsBox()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
    startApp();
    ASSERT_TRUE(waitForLocation("/home"));
    // As a document handed over at launch arrives: the reader route replaces everything.
    AppRouter::router().go("/reader", QStringLiteral("https://example.com/notes.txt"));
    auto* page = qobject_cast<UnsupportedPage*>(AppRouter::router().rootNavigator()->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->message(), "Unsupported document format.");
    EXPECT_FALSE(AppRouter::router().canPop());
    auto* bar = page->findChild<AppBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    EXPECT_TRUE(waitForLocation("/home"));
}

TEST_F(ShellFixture, TheLanguagePageHasABackArrowOnlyWhenOpenedFromTheSettings) {
    startApp();
    ASSERT_TRUE(waitForLocation("/language"));
    auto* firstStart = find("languageSelectionPage")->findChild<AppBar*>();
    ASSERT_NE(firstStart, nullptr);
    EXPECT_FALSE(firstStart->isBackVisible()) << "the first-start step leads on by Continue only";
    QTest::mouseClick(find<QPushButton>("continueButton"), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/onboarding"));
    QTest::mouseClick(find<QPushButton>("skipButton"), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/home"));

    AppRouter::router().go("/settings");
    QTest::mouseClick(find("languageTile"), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/language"));
    auto* page = AppRouter::router().rootNavigator()->top();
    auto* bar = page->findChild<AppBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isBackVisible());
    EXPECT_TRUE(bar->backButton()->isVisible());
    QTest::mouseClick(find("languageTile_fr"), Qt::LeftButton);
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/settings"));
    EXPECT_EQ(app->languageCode(), "en") << "going back keeps the language";
}

TEST_F(ShellFixture, ChoosingGermanInTheSettingsSwitchesEveryTextAtOnce) {
    settingsBox()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("system"));
    settingsBox()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
    startApp();
    ASSERT_TRUE(waitForLocation("/home"));
    AppRouter::router().go("/settings");
    auto* settingsPage = find("settingsPage");
    ASSERT_NE(settingsPage, nullptr);
    EXPECT_TRUE(visibleTexts(settingsPage).contains("Settings"));
    EXPECT_TRUE(visibleTexts(settingsPage).contains("System Language"));

    QTest::mouseClick(find("languageTile"), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/language"));
    QTest::mouseClick(find("languageTile_de"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("continueButton"), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/settings"));
    QCoreApplication::processEvents();

    const auto de = lookupAppLocalizations(QLocale("de"));
    const QStringList texts = visibleTexts(window.get());
    for (const QString& expected : {de->settingsTitle(), de->themeSettings(), de->preferencesSection().toUpper(),
                                    de->bottomNavDocs(), de->bottomNavBookmarks(), QStringLiteral("Deutsch")}) {
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    }
    EXPECT_FALSE(texts.contains("Settings"));
    // Qt's own dialog buttons follow too.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), "Abbrechen");
}

TEST_F(ShellFixture, SystemLanguageFollowsTheDeviceAndFallsBackToEnglish) {
    settingsBox()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
    settingsBox()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("system"));
    AppLocale::setDeviceLocaleSource([] { return std::optional<QLocale>(QLocale("fr_CA")); });
    startApp();
    ASSERT_TRUE(waitForLocation("/home"));
    EXPECT_EQ(app->languageCode(), "fr");
    AppLocale::setDeviceLocaleSource([] { return std::optional<QLocale>(QLocale("pt_BR")); });
    restart();
    ASSERT_TRUE(waitForLocation("/home"));
    EXPECT_EQ(app->languageCode(), "en");
}
