#include "app/app_routes.h"

#include <QVariantMap>

#include "app/app_router.h"
#include "app/main_screen.h"
#include "app/reader/reader_dispatch.h"
#include "app/reader/reader_screens.h"
#include "app/splash_page.h"
#include "features/reader/presentation/pages/pdf_reader_page.h"
#include "features/onboarding/presentation/pages/onboarding_page.h"
#include "features/settings/presentation/pages/about_page.h"
#include "features/settings/presentation/pages/language_selection_page.h"
#include "features/settings/presentation/pages/settings_page.h"

void registerAppRoutes() {
    AppRouter& router = AppRouter::router();
    router.registerRoute(QStringLiteral("/"), [](const QVariant&) { return new SplashPage(); });
    router.registerRoute(QStringLiteral("/onboarding"),
                         [](const QVariant&) { return new OnboardingPage(); });
    router.registerRoute(QStringLiteral("/language"), [](const QVariant& extra) {
        const QVariant fromSplash = extra.toMap().value(QStringLiteral("fromSplash"));
        return new LanguageSelectionPage(fromSplash.typeId() == QMetaType::Bool && fromSplash.toBool());
    });
    router.registerRoute(QStringLiteral("/reader"), [](const QVariant& extra) {
        return ReaderScreens::build(ReaderDispatch::resolve(extra));
    });
    router.registerRoute(QStringLiteral("/about"), [](const QVariant&) { return new AboutPage(); });
    ReaderScreens::registerReader(ReaderKind::pdf,
                                  [](const ReaderTarget& target) { return new PdfReaderPage(target); });
    MainScreen::setTabBuilder(3, [] { return new SettingsPage(); });
}
