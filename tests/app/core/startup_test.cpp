#include <gtest/gtest.h>

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdexcept>

#include "app/app_main.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/external_document_coordinator.h"
#include "core/storage/box_names.h"
#include "core/storage/box_store_service.h"
#include "core/utils/app_folders.h"
#include "engine/binary_messenger.h"
#include "features/notes/data/datasources/notes_local_data_source.h"
#include "features/onboarding/data/datasources/onboarding_local_data_source.h"
#include "features/reader/data/datasources/reader_local_data_source.h"
#include "features/settings/data/datasources/settings_local_data_source.h"
#include "engine/method_channel.h"
#include "platform/platform_registry.h"
#include "platform/window_manager.h"

namespace {

class FakeWindowManager : public platform::WindowManager {
public:
    explicit FakeWindowManager(QStringList* log, bool fail) : m_log(log), m_fail(fail) {}
    void ensureInitialized() override {
        if (m_fail) {
            throw std::runtime_error("no window");
        }
    }
    void waitUntilReadyToShow(const Options&, std::function<void()> onReady) override { onReady(); }
    void setMinimumSize(QSize) override {}
    void setMaximumSize(QSize) override {}
    void setResizable(bool) override {}
    void show() override { *m_log << "window shown"; }
    void focus() override {}

private:
    QStringList* m_log;
    bool m_fail;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sl.reset();
        BoxStoreService::shutdown();
        platform::PlatformRegistry::instance().reset();
        AppFolders folders;
        folders.data = dir.path() + "/data";
        folders.temp = dir.path() + "/tmp";
        AppFolders::set(folders);
        engine::BinaryMessenger::connect(hostEnd, messenger);
        platform::PlatformRegistry::instance().provide(
            std::shared_ptr<engine::BinaryMessenger>(&messenger, [](engine::BinaryMessenger*) {}));
        host = std::make_unique<engine::MethodChannel>(
            &hostEnd, QString::fromLatin1(ExternalDocumentCoordinator::kChannelName));
        host->setMethodCallHandler([this](const engine::MethodCall& call,
                                          engine::MethodResultSink result) {
            log << QString::fromStdString("host: " + call.method);
            engine::EncodableMap document;
            document.set("type", "local");
            document.set("path", "/tmp/a.pdf");
            result.success(document);
        });
    }
    void TearDown() override {
        sl.reset();
        BoxStoreService::shutdown();
        platform::PlatformRegistry::instance().reset();
        AppFolders::set(AppFolders::platformDefaults());
    }

    void useWindowManager(bool fail) {
        platform::PlatformRegistry::instance().registerFacility<platform::WindowManager>(
            "window_manager", std::make_shared<FakeWindowManager>(&log, fail));
    }

    // Runs the start-up sequence to its end; returns its result.
    bool runStartup(QWidget** root = nullptr) {
        AppStartContext context;
        context.onStep = [this](const QString& step) { log << step; };
        context.setRoot = [this, root](QWidget* widget) {
            log << "root shown";
            pendingAtRoot = sl.get<ExternalDocumentCoordinator>()->pendingInitialDocument().has_value();
            rootWidget.reset(widget);
            if (root) {
                *root = widget;
            }
        };
        context.onFatalError = [this](const QString& message) { fatalError = message; };
        std::optional<bool> result;
        QCoro::connect(appMain(std::move(context)), &messenger, [&](bool ok) { result = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        return result.value_or(false);
    }

    QTemporaryDir dir;
    engine::BinaryMessenger hostEnd;
    engine::BinaryMessenger messenger;  // the library's end
    std::unique_ptr<engine::MethodChannel> host;
    QStringList log;
    bool pendingAtRoot = false;
    QString fatalError;
    std::unique_ptr<QWidget> rootWidget;
};

TEST_F(StartupTest, StepsRunInOrderAndTheRootComesLast) {
    useWindowManager(false);
    ASSERT_TRUE(runStartup());
    EXPECT_EQ(log, (QStringList{"binding", "boxStore", "dependencies", "window", "window shown",
                                "crashlytics", "analytics", "externalDocuments",
                                "host: getInitialDocument", "root", "root shown"}));
    // The document the host kept is already pending when the shell first looks.
    EXPECT_TRUE(pendingAtRoot);
    EXPECT_TRUE(fatalError.isEmpty());
}

TEST_F(StartupTest, EveryBoxIsOpenAndRegistered) {
    useWindowManager(false);
    ASSERT_TRUE(runStartup());
    for (const BoxNames::BoxDefinition& box : BoxNames::kAllBoxes) {
        EXPECT_TRUE(BoxStoreService::store().isBoxOpen(box.name)) << box.name;
        const QString name = box.instanceName ? QString::fromLatin1(box.instanceName) : QString();
        ASSERT_TRUE(sl.isRegistered<boxstore::Box>(name)) << box.name;
        EXPECT_EQ(sl.get<boxstore::Box>(name)->name(), box.name);
        EXPECT_TRUE(QFile::exists(dir.path() + "/data/" + box.name + boxstore::kDataFileExtension));
    }
}

TEST_F(StartupTest, RegisteredDataSourcesWorkOnTheOpenBoxes) {
    useWindowManager(false);
    ASSERT_TRUE(runStartup());
    sl.get<ReaderLocalDataSource>()->saveLastReadPage("/docs/a.pdf", 7);
    EXPECT_EQ(sl.get<boxstore::Box>(BoxNames::kReaderStateBox)->get("/docs/a.pdf"),
              boxstore::Value(7));
    sl.get<OnboardingLocalDataSource>()->cacheOnboardingComplete();
    EXPECT_TRUE(sl.get<OnboardingLocalDataSource>()->getOnboardingComplete());
    EXPECT_EQ(sl.get<NotesLocalDataSource>()->getCategories().size(), 4u);
    EXPECT_EQ(sl.get<SettingsLocalDataSource>(), sl.get<SettingsLocalDataSource>());
}

TEST_F(StartupTest, AWindowManagerFailureDoesNotStopStartUp) {
    useWindowManager(true);
    ASSERT_TRUE(runStartup());
    EXPECT_TRUE(log.contains("root shown"));
    EXPECT_FALSE(log.contains("window shown"));
}

TEST_F(StartupTest, LockedDataEndsStartUpWithAMessageAndNoScreen) {
    useWindowManager(false);
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/data"));
    const QByteArray lockPath = (dir.path() + "/data/settings.lock").toLocal8Bit();
    const int fd = ::open(lockPath.constData(), O_CREAT | O_RDWR, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    EXPECT_FALSE(runStartup());
    ::close(fd);
    EXPECT_FALSE(fatalError.isEmpty());
    EXPECT_FALSE(log.contains("root shown"));
    EXPECT_FALSE(log.contains("dependencies"));
}

}  // namespace
