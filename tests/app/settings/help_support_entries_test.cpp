#include <QTest>

#include "app/documents/document_test_support.h"
#include "app/shell/shell_fixture.h"
#include "core/storage/settings_keys.h"
#include "core/widgets/settings_tile.h"
#include "platform/web_view.h"

namespace {

using document_tests::RecordingAnalytics;

// A web view that never loads anything.
class InertWebView : public platform::WebView {
public:
    explicit InertWebView(QWidget* parent) : m_widget(new QWidget(parent)) {}
    QWidget* widget() override { return m_widget; }
    void setJavaScriptEnabled(bool) override {}
    void load(const QUrl&) override {}
    void reload() override {}
    bool canGoBack() const override { return false; }
    void goBack() override {}
    QUrl url() const override { return {}; }

private:
    QWidget* m_widget;
};

class InertWebViewFactory : public platform::WebViewFactory {
public:
    std::unique_ptr<platform::WebView> create(QWidget* parent) override {
        return std::make_unique<InertWebView>(parent);
    }
};

class HelpSupportEntriesTest : public shell_tests::ShellFixture {};

TEST_F(HelpSupportEntriesTest, EveryEntryOpensItsScreenAndIsLogged) {
    sl.get<boxstore::Box>()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
    sl.get<boxstore::Box>()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
    platform::PlatformRegistry::instance().provide<platform::WebViewFactory>(
        std::make_shared<InertWebViewFactory>());
    auto analytics = std::make_shared<RecordingAnalytics>();
    sl.registerLazySingleton<AnalyticsService>([analytics] { return analytics; });
    startApp();
    ASSERT_TRUE(waitForLocation("/home"));
    AppRouter::router().go(QStringLiteral("/settings"));
    ASSERT_TRUE(waitForLocation("/settings"));

    struct Entry {
        const char* tile;
        const char* title;
        const char* route;
        const char* logged;
    };
    const Entry entries[] = {
        {"storageTile", "Storage & Reset", "/storage-reset", "storage_reset"},
        {"reportIssueTile", "Report an Issue", "/support/report-issue", "report_issue"},
        {"feedbackTile", "Feedback & Suggestions", "/support/feedback", "feedback"},
        {"faqTile", "Frequently Asked Questions", "/faq", "faq"},
    };
    for (const Entry& entry : entries) {
        auto* tile = find<SettingsTile>(QString::fromLatin1(entry.tile));
        ASSERT_NE(tile, nullptr) << entry.tile;
        EXPECT_EQ(tile->title(), QString::fromUtf8(entry.title));
        analytics->events.clear();
        QTest::mouseClick(tile, Qt::LeftButton);
        ASSERT_TRUE(waitForLocation(QString::fromLatin1(entry.route))) << entry.route;
        bool logged = false;
        for (const auto& event : analytics->events) {
            logged = logged || (event.name == QStringLiteral("settings_navigation") &&
                                event.value(QStringLiteral("destination")).toString() ==
                                    QString::fromLatin1(entry.logged));
        }
        EXPECT_TRUE(logged) << entry.logged;
        AppRouter::router().back();
        ASSERT_TRUE(waitForLocation("/settings"));
    }
}

}  // namespace
