#include <QCoroTask>
#include <QLabel>
#include <QPushButton>

#include "app/shell/shell_fixture.h"
#include "app/storage/temp_box_store.h"
#include "core/services/default_reader_service.h"
#include "core/storage/settings_keys.h"
#include "core/widgets/settings_tile.h"
#include "engine/binary_messenger.h"
#include "engine/method_channel.h"
#include "features/default_reader/presentation/cubit/default_reader_cubit.h"
#include "features/default_reader/presentation/pages/default_reader_page.h"

namespace {

// The host's end of the default-reader channel, answering as the test says.
class FakeDefaultReaderHost {
public:
    FakeDefaultReaderHost() {
        engine::BinaryMessenger::connect(hostEnd, libraryEnd);
        const QString name = QString::fromLatin1(DefaultReaderService::kChannelName);
        host = std::make_unique<engine::MethodChannel>(&hostEnd, name);
        host->setMethodCallHandler([this](const engine::MethodCall& call, engine::MethodResultSink result) {
            calls << QString::fromStdString(call.method);
            if (failWith) {
                result.error(*failWith);
            } else if (call.method == "isDefaultPdfReader") {
                result.success(isDefault);
            } else if (call.method == "getPdfApps") {
                result.success(apps);
            } else {
                result.notImplemented();
            }
        });
        library = std::make_shared<engine::MethodChannel>(&libraryEnd, name);
    }

    engine::BinaryMessenger hostEnd;
    engine::BinaryMessenger libraryEnd;
    std::unique_ptr<engine::MethodChannel> host;
    std::shared_ptr<engine::MethodChannel> library;
    engine::EncodableValue isDefault = false;
    engine::EncodableValue apps;
    std::optional<std::string> failWith;
    QStringList calls;
};

engine::EncodableValue pdfAppMap(const char* id, const char* name) {
    return engine::EncodableMap{{"packageName", id}, {"appName", name}, {"isCurrent", false}};
}

class DefaultReaderServiceTest : public ::testing::Test {
protected:
    FakeDefaultReaderHost host;
    TempBoxStore store;
    std::shared_ptr<boxstore::Box> settings = store.box(BoxNames::kSettings);
    DefaultReaderService service{host.library, settings};
};

TEST_F(DefaultReaderServiceTest, AnswersOfTheHost) {
    host.isDefault = true;
    EXPECT_TRUE(QCoro::waitFor(service.isDefaultReader()));
    host.isDefault = false;
    EXPECT_FALSE(QCoro::waitFor(service.isDefaultReader()));
    host.apps = engine::EncodableList{pdfAppMap("org.gnome.Evince.desktop", "Document Viewer"),
                                      pdfAppMap("velmora.desktop", "Velmora")};
    const QList<QVariantMap> apps = QCoro::waitFor(service.getPdfApps());
    ASSERT_EQ(apps.size(), 2);
    EXPECT_EQ(apps[0].value("appName").toString(), QStringLiteral("Document Viewer"));
    EXPECT_EQ(apps[1].value("packageName").toString(), QStringLiteral("velmora.desktop"));
    host.apps = nullptr;
    EXPECT_TRUE(QCoro::waitFor(service.getPdfApps()).isEmpty());
    EXPECT_EQ(host.calls, (QStringList{"isDefaultPdfReader", "isDefaultPdfReader", "getPdfApps", "getPdfApps"}));
}

// QCoro's waitFor never returns when the task throws: the task is awaited in a coroutine
// that catches instead.
template <typename T>
QCoro::Task<bool> failsWithRuntimeError(QCoro::Task<T> task) {
    try {
        co_await task;
    } catch (const std::runtime_error&) {
        co_return true;
    }
    co_return false;
}

TEST_F(DefaultReaderServiceTest, AHostErrorIsNoButOtherFailuresArePassedOn) {
    host.failWith = "UNAVAILABLE";
    EXPECT_FALSE(QCoro::waitFor(service.isDefaultReader()));
    EXPECT_TRUE(QCoro::waitFor(service.getPdfApps()).isEmpty());
    host.failWith.reset();
    host.isDefault = "yes";
    EXPECT_TRUE(QCoro::waitFor(failsWithRuntimeError(service.isDefaultReader())));
    DefaultReaderService unconnected(nullptr, settings);
    EXPECT_TRUE(QCoro::waitFor(failsWithRuntimeError(unconnected.isDefaultReader())));
    EXPECT_TRUE(QCoro::waitFor(failsWithRuntimeError(unconnected.getPdfApps())));
}

class DefaultReaderPageTest : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto settings = sl.get<boxstore::Box>();
        settings->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
        settings->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
        sl.registerLazySingleton<DefaultReaderService>([channel = host.library, settings] {
            return std::make_shared<DefaultReaderService>(channel, settings);
        });
        DefaultReaderPage::setLeaveAfterFirstFrameForTesting(false);
    }
    void TearDown() override {
        DefaultReaderPage::setLeaveAfterFirstFrameForTesting(true);
        ShellFixture::TearDown();
    }

    DefaultReaderPage* open() {
        startApp();
        EXPECT_TRUE(waitForLocation("/home"));
        AppRouter::router().registerRoute(QStringLiteral("/test/default-reader"),
                                          [](const QVariant&) { return new DefaultReaderPage(); });
        AppRouter::router().push(QStringLiteral("/test/default-reader"));
        EXPECT_TRUE(waitForLocation("/test/default-reader"));
        return find<DefaultReaderPage>(QStringLiteral("defaultReaderPage"));
    }

    boxstore::Value stored(const char* key) const { return sl.get<boxstore::Box>()->get(key); }

    FakeDefaultReaderHost host;
};

TEST_F(DefaultReaderPageTest, TheRouteLeadsHome) {
    startApp();
    ASSERT_TRUE(waitForLocation("/home"));
    AppRouter::router().push(QStringLiteral("/default-reader"));
    QTest::qWait(20);
    EXPECT_EQ(AppRouter::router().location(), QStringLiteral("/home"));
    EXPECT_EQ(find<DefaultReaderPage>(QStringLiteral("defaultReaderPage")), nullptr);
}

TEST_F(DefaultReaderPageTest, NotNowRecordsTheSetUpAndGoesHome) {
    DefaultReaderPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("defaultReaderTitle"))->text(),
              QStringLiteral("Make Velmora Default"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("notNowButton")), Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/home"));
    EXPECT_EQ(stored(SettingsKeys::kHasCompletedDefaultReaderSetup), boxstore::Value(true));
    EXPECT_TRUE(stored(SettingsKeys::kPreferredPdfApp).isNull());
}

TEST_F(DefaultReaderPageTest, ChoosingAnApplicationStoresItAndGoesHome) {
    host.apps = engine::EncodableList{pdfAppMap("org.gnome.Evince.desktop", "Document Viewer"),
                                      pdfAppMap("velmora.desktop", "Velmora")};
    DefaultReaderPage* page = open();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("setAsDefaultButton")), Qt::LeftButton);
    QList<SettingsTile*> rows;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        rows = window->findChildren<SettingsTile*>(QStringLiteral("pdfAppRow"));
        return rows.size() == 2 && rows[1]->isVisible();
    }));
    EXPECT_EQ(rows[0]->title(), QStringLiteral("Document Viewer"));
    EXPECT_EQ(rows[1]->subtitle(), QStringLiteral("velmora.desktop"));
    QTest::mouseClick(rows[1], Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/home"));
    EXPECT_EQ(stored(SettingsKeys::kPreferredPdfApp), boxstore::Value("velmora.desktop"));
    EXPECT_EQ(stored(SettingsKeys::kHasCompletedDefaultReaderSetup), boxstore::Value(true));
}

TEST_F(DefaultReaderPageTest, AHostErrorShowsNoApplicationsAndAReturnAsDefaultCompletes) {
    host.failWith = "UNAVAILABLE";
    DefaultReaderPage* page = open();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("setAsDefaultButton")), Qt::LeftButton);
    QLabel* none = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        none = window->findChild<QLabel*>(QStringLiteral("noPdfApplications"));
        return none != nullptr;
    }));
    EXPECT_EQ(none->text(), QStringLiteral("No PDF applications found."));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pdfAppsCancel")), Qt::LeftButton);
    EXPECT_EQ(AppRouter::router().location(), QStringLiteral("/test/default-reader"));

    // Back from the desktop's settings, now as the PDF viewer.
    host.failWith.reset();
    host.isDefault = true;
    QCoro::waitFor(page->cubit().checkStatus());
    ASSERT_TRUE(waitForLocation("/home"));
    EXPECT_EQ(stored(SettingsKeys::kHasCompletedDefaultReaderSetup), boxstore::Value(true));
}

}  // namespace
