#include "app/app_routes.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include "app/app_router.h"
#include "app/main_screen.h"
#include "app/reader/reader_dispatch.h"
#include "app/reader/reader_screens.h"
#include "app/splash_page.h"
#include "core/dependency_injection/service_registry.h"
#include "core/web/web_word_resolver_service.h"
#include "features/notes/presentation/pages/note_details_page.h"
#include "features/notes/presentation/pages/notes_categories_page.h"
#include "features/notes/presentation/pages/notes_listing_page.h"
#include "features/documents/presentation/pages/all_documents_page.h"
#include "features/bookmarks/presentation/pages/bookmarks_page.h"
#include "features/pinned/presentation/pages/pinned_documents_page.h"
#include "features/recent/presentation/pages/recent_documents_page.h"
#include "features/file_info/presentation/pages/file_info_page.h"
#include "features/reader/excel/excel_reader_page.h"
#include "features/reader/presentation/pages/pdf_reader_page.h"
#include "features/default_reader/presentation/pages/default_reader_page.h"
#include "features/faq/presentation/pages/faq_detail_page.h"
#include "features/faq/presentation/pages/faq_page.h"
#include "features/reader/word/presentation/word_reader_page.h"
#include "features/onboarding/presentation/pages/onboarding_page.h"
#include "features/permission/presentation/pages/permission_page.h"
#include "features/settings/presentation/pages/about_page.h"
#include "features/settings/presentation/pages/language_selection_page.h"
#include "features/settings/presentation/pages/settings_page.h"
#include "features/storage_reset/presentation/pages/storage_reset_page.h"
#include "features/support/presentation/pages/support_form_page.h"


namespace {

// Word documents on the web come down through the Word resolver service.
WordReaderBloc::Resolver wordResolver() {
    return [](const QString& address, const AppLocalizations* texts, WordReaderBloc::Progress progress,
              QPointer<QObject> context, std::function<void(WordReaderBloc::Resolution)> done) {
        std::shared_ptr<WebWordResolverService> service = sl.get<WebWordResolverService>();
        QCoro::connect(service->resolve(address, texts, std::move(progress), context), qApp,
                       [done = std::move(done)](const WebWordResolutionResult& result) {
                           WordReaderBloc::Resolution resolution;
                           resolution.isSuccess = result.isSuccess;
                           resolution.file = result.file.value_or(QString());
                           resolution.filename = result.filename.value_or(QString());
                           resolution.errorMessage = result.errorMessage.value_or(QString());
                           resolution.isLegacyDoc = result.isLegacyDoc;
                           done(resolution);
                       });
    };
}

}  // namespace

void registerAppRoutes() {
    AppRouter& router = AppRouter::router();
    router.registerRoute(QStringLiteral("/"), [](const QVariant&) { return new SplashPage(); });
    router.registerRoute(QStringLiteral("/onboarding"),
                         [](const QVariant&) { return new OnboardingPage(); });
    // Storage access is always granted here: the page passes on to the main screen by itself.
    router.registerRoute(QStringLiteral("/permission"),
                         [](const QVariant&) { return new PermissionPage(); });
    router.registerRoute(QStringLiteral("/language"), [](const QVariant& extra) {
        const QVariant fromSplash = extra.toMap().value(QStringLiteral("fromSplash"));
        return new LanguageSelectionPage(fromSplash.typeId() == QMetaType::Bool && fromSplash.toBool());
    });
    router.registerRoute(QStringLiteral("/reader"), [](const QVariant& extra) {
        return ReaderScreens::build(ReaderDispatch::resolve(extra));
    });
    router.registerRoute(QStringLiteral("/about"), [](const QVariant&) { return new AboutPage(); });
    router.registerRoute(QStringLiteral("/file-info"), [](const QVariant& extra) -> QWidget* {
        const auto document = FileInfoPage::documentFrom(extra);
        return document ? new FileInfoPage(*document) : nullptr;
    });
    router.registerRoute(QStringLiteral("/notes"), [](const QVariant&) { return new NotesCategoriesPage(); });
    router.registerRoute(QStringLiteral("/notes/list"), [](const QVariant& extra) -> QWidget* {
        const auto category = NotesListingPage::categoryFrom(extra);
        return category ? new NotesListingPage(*category) : nullptr;
    });
    router.registerRoute(QStringLiteral("/notes/detail"), [](const QVariant& extra) -> QWidget* {
        const auto note = NoteDetailsPage::noteFrom(extra);
        return note ? new NoteDetailsPage(*note) : nullptr;
    });
    ReaderScreens::registerReader(ReaderKind::pdf,
                                  [](const ReaderTarget& target) { return new PdfReaderPage(target); });
    // Switched off: the router leads /default-reader to /home before building the screen.
    router.registerRoute(QStringLiteral("/default-reader"),
                         [](const QVariant&) { return new DefaultReaderPage(); });
    router.registerRoute(QStringLiteral("/storage-reset"),
                         [](const QVariant&) { return new StorageResetPage(); });
    router.registerRoute(QStringLiteral("/faq"), [](const QVariant&) { return new FaqPage(); });
    router.registerRoute(QStringLiteral("/faq/detail"), [](const QVariant& extra) -> QWidget* {
        const auto item = FaqDetailPage::itemFrom(extra);
        return item ? new FaqDetailPage(*item) : nullptr;
    });
    router.registerRoute(QStringLiteral("/support/report-issue"), [](const QVariant&) {
        return new SupportFormPage(SupportFormType::reportIssue);
    });
    router.registerRoute(QStringLiteral("/support/feedback"),
                         [](const QVariant&) { return new SupportFormPage(SupportFormType::feedback); });
    ReaderScreens::registerReader(ReaderKind::excel,
                                  [](const ReaderTarget& target) { return new ExcelReaderPage(target); });
    ReaderScreens::registerReader(ReaderKind::word,
                                  [](const ReaderTarget& target) {
                                      return new WordReaderPage(target, wordResolver());
                                  });
    router.registerRoute(QStringLiteral("/pinned"), [](const QVariant&) { return new PinnedDocumentsPage(); });
    MainScreen::setTabBuilder(0, [] { return new AllDocumentsPage(); });
    MainScreen::setTabBuilder(1, [] { return new RecentDocumentsPage(); });
    MainScreen::setTabBuilder(2, [] { return new BookmarksPage(); });
    MainScreen::setTabBuilder(3, [] { return new SettingsPage(); });
}
