#include <algorithm>
#include <QLabel>
#include <QPushButton>

#include "app/documents/document_test_support.h"
#include "app/shell/shell_fixture.h"
#include "core/storage/settings_keys.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/snackbar_service.h"
#include "features/support/presentation/bloc/support_form_bloc.h"
#include "features/support/presentation/pages/support_form_page.h"
#include "platform/web_view.h"

namespace {

using document_tests::RecordingAnalytics;

// A web view that loads nothing: the test plays the page events, and the view keeps a history of
// the main-frame pages like a browser does.
class FakeWebView : public platform::WebView {
public:
    explicit FakeWebView(QWidget* parent) : m_widget(new QWidget(parent)) {
        m_widget->setObjectName(QStringLiteral("fakeWebView"));
    }
    QWidget* widget() override { return m_widget; }
    void setJavaScriptEnabled(bool enabled) override { javaScript = enabled; }
    void load(const QUrl& url) override { loads.append(url); }
    void reload() override { ++reloads; }
    bool canGoBack() const override { return history.size() > 1; }
    void goBack() override {
        history.removeLast();
        ++backs;
        open(history.last(), false);
    }
    QUrl url() const override { return history.isEmpty() ? QUrl() : history.last(); }

    // A page of the form loads to its end.
    void open(const QUrl& url, bool addToHistory = true) {
        if (addToHistory) {
            history.append(url);
        }
        Q_EMIT pageStarted(url);
        Q_EMIT pageFinished(url);
    }
    void fail(const QString& description) { Q_EMIT loadError(description); }

    QWidget* m_widget;
    QList<QUrl> loads;
    QList<QUrl> history;
    bool javaScript = false;
    int reloads = 0;
    int backs = 0;
};

class FakeWebViewFactory : public platform::WebViewFactory {
public:
    std::unique_ptr<platform::WebView> create(QWidget* parent) override {
        auto view = std::make_unique<FakeWebView>(parent);
        last = view.get();
        return view;
    }
    QPointer<FakeWebView> last;
};

struct Step {
    SupportFormEvent event;
    SupportFormStatus status;
};

TEST(SupportFormBlocTest, StatusFollowsThePagesAndTheSubmissionIsLoggedOnce) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    SupportFormBloc bloc(analytics);
    const QString form = supportFormAddress(SupportFormType::reportIssue);
    const Step steps[] = {
        {InitializeSupportFormEvent{SupportFormType::reportIssue}, SupportFormStatus::loading},
        {FormPageStartedEvent{form}, SupportFormStatus::loading},
        {FormPageFinishedEvent{form}, SupportFormStatus::loaded},
        {FormPageStartedEvent{form + "#page2"}, SupportFormStatus::loaded},  // no cover once loaded
        {FormPageErrorEvent{"net::ERR_INTERNET_DISCONNECTED"}, SupportFormStatus::error},
        {FormPageStartedEvent{form}, SupportFormStatus::loading},            // retried
        {FormPageFinishedEvent{form}, SupportFormStatus::loaded},
        {FormCanGoBackChangedEvent{true}, SupportFormStatus::loaded},
        {FormPageStartedEvent{"https://docs.google.com/forms/d/e/x/formResponse"}, SupportFormStatus::submitted},
        {FormPageFinishedEvent{"https://docs.google.com/forms/d/e/x/formResponse"}, SupportFormStatus::submitted},
        {FormPageFinishedEvent{form}, SupportFormStatus::submitted},         // terminal
        {FormSubmittedEvent{}, SupportFormStatus::submitted},
    };
    for (const Step& step : steps) {
        bloc.add(step.event);
        EXPECT_EQ(bloc.state().status, step.status) << "after step " << (&step - steps);
    }
    EXPECT_EQ(bloc.state().url, form);
    EXPECT_TRUE(bloc.state().canGoBack);
    EXPECT_EQ(bloc.state().errorMessage, QStringLiteral("net::ERR_INTERNET_DISCONNECTED"));
    QStringList names;
    for (const auto& event : analytics->events) {
        names.append(event.name);
        EXPECT_EQ(event.value(QStringLiteral("form_type")).toString(), QStringLiteral("reportIssue"));
    }
    EXPECT_EQ(names, (QStringList{"support_form_opened", "support_form_error", "support_form_submitted"}));
}

TEST(SupportFormBlocTest, SubmissionAddresses) {
    EXPECT_TRUE(SupportFormBloc::isSubmissionAddress("https://docs.google.com/forms/d/e/x/formResponse?pli=1"));
    EXPECT_TRUE(SupportFormBloc::isSubmissionAddress("https://docs.google.com/forms/d/e/x/alreadyresponded/already_responded"));
    EXPECT_FALSE(SupportFormBloc::isSubmissionAddress("https://docs.google.com/forms/d/e/x/viewform"));
}

class SupportFormPageTest : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        sl.get<boxstore::Box>()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
        sl.get<boxstore::Box>()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
        platform::PlatformRegistry::instance().provide<platform::WebViewFactory>(factory);
        sl.registerLazySingleton<AnalyticsService>([a = analytics] { return a; });
        SnackbarService::setDisplayDurationForTesting(60000);
    }
    void TearDown() override {
        SnackbarService::setDisplayDurationForTesting(0);
        ShellFixture::TearDown();
    }

    FakeWebView* open(const char* route) {
        startApp();
        EXPECT_TRUE(waitForLocation("/home"));
        AppRouter::router().push(QString::fromLatin1(route));
        EXPECT_TRUE(waitForLocation(QString::fromLatin1(route)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return factory->last != nullptr; }));
        return factory->last;
    }

    bool coverShown(const char* name) const {
        auto* cover = find<QWidget>(QString::fromLatin1(name));
        return cover != nullptr && cover->isVisible();
    }

    QString snackbarText() const {
        QWidget* bar = SnackbarService::current(window.get());
        auto* label = bar ? bar->findChild<QLabel*>(QStringLiteral("snackbarMessage")) : nullptr;
        return label ? label->text() : QString();
    }

    int eventCount(const QString& name) const {
        int count = 0;
        for (const auto& event : analytics->events) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<FakeWebViewFactory> factory = std::make_shared<FakeWebViewFactory>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(SupportFormPageTest, FeedbackFormLoadsStepsBackInsideAndClosesWithThanks) {
    FakeWebView* view = open("/support/feedback");
    ASSERT_NE(view, nullptr);
    const QUrl form(supportFormAddress(SupportFormType::feedback));
    EXPECT_EQ(view->loads, QList<QUrl>{form});
    EXPECT_TRUE(view->javaScript);
    EXPECT_EQ(find<SupportFormPage>(QStringLiteral("supportFormPage"))->findChild<AppBar*>()->title(),
              QStringLiteral("Feedback & Suggestions"));
    ASSERT_EQ(eventCount("support_form_opened"), 1);
    // Other events (screen views) may come first: the opening's own parameters are checked.
    const auto opened = std::find_if(analytics->events.begin(), analytics->events.end(),
                                     [](const auto& event) { return event.name == QStringLiteral("support_form_opened"); });
    ASSERT_NE(opened, analytics->events.end());
    EXPECT_EQ(opened->value("form_type").toString(), QStringLiteral("feedback"));
    EXPECT_TRUE(coverShown("supportLoadingCover"));

    view->open(form);
    EXPECT_FALSE(coverShown("supportLoadingCover"));
    view->open(QUrl(form.toString() + "?page=2"));
    EXPECT_FALSE(coverShown("supportLoadingCover"));

    // Back goes to the form's first page, not out of the screen.
    AppRouter::router().back();
    EXPECT_EQ(view->backs, 1);
    EXPECT_EQ(AppRouter::router().location(), QStringLiteral("/support/feedback"));

    view->open(QUrl(form.toString() + "?page=2"));
    view->open(QUrl("https://docs.google.com/forms/d/e/velmora-feedback/formResponse"));
    ASSERT_TRUE(waitForLocation("/home"));
    EXPECT_EQ(snackbarText(), QStringLiteral("Feedback submitted successfully! Thank you for helping us improve."));
    EXPECT_EQ(eventCount("support_form_submitted"), 1);
}

TEST_F(SupportFormPageTest, AFormAnsweredBeforeClosesAtOnce) {
    FakeWebView* view = open("/support/report-issue");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->loads, QList<QUrl>{QUrl(supportFormAddress(SupportFormType::reportIssue))});
    view->open(QUrl("https://docs.google.com/forms/d/e/velmora-report-issue/alreadyresponded?already_responded=1"));
    ASSERT_TRUE(waitForLocation("/home"));
    EXPECT_EQ(snackbarText(), QStringLiteral("Issue reported successfully! Thank you for your feedback."));
}

TEST_F(SupportFormPageTest, ALoadErrorShowsTheErrorCoverAndRetryReloadsTheSameView) {
    FakeWebView* view = open("/support/report-issue");
    ASSERT_NE(view, nullptr);
    view->fail(QStringLiteral("net::ERR_NAME_NOT_RESOLVED"));
    EXPECT_TRUE(coverShown("supportErrorCover"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("supportErrorText"))->text(),
              QStringLiteral("Failed to load form. Please check your internet connection."));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("supportRetryButton")), Qt::LeftButton);
    EXPECT_EQ(view->reloads, 1);
    EXPECT_EQ(factory->last, view);
    view->open(QUrl(supportFormAddress(SupportFormType::reportIssue)));
    EXPECT_FALSE(coverShown("supportErrorCover"));
    EXPECT_FALSE(coverShown("supportLoadingCover"));
    // With nothing to go back to inside the form, back closes the screen.
    AppRouter::router().back();
    EXPECT_TRUE(waitForLocation("/home"));
}

}  // namespace
