#include <gtest/gtest.h>

#include <QCoroTask>
#include <QDir>
#include <QFile>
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
#include "core/storage/damaged_box_recovery.h"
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
        if (damagedBoxAnswer) {
            context.onDamagedBox = [this](const DamagedBoxReport& report) {
                damagedBoxReports.append(report);
                return *damagedBoxAnswer;
            };
        }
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
    std::optional<DamagedBoxRecovery::Answer> damagedBoxAnswer;
    QList<DamagedBoxReport> damagedBoxReports;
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

    damagedBoxAnswer = DamagedBoxRecovery::Answer::setAsideAndStartEmpty;
    EXPECT_FALSE(runStartup());
    ::close(fd);
    EXPECT_TRUE(damagedBoxReports.isEmpty()) << "a held box is not damaged: nothing is set aside";
    EXPECT_FALSE(fatalError.isEmpty());
    EXPECT_FALSE(log.contains("root shown"));
    EXPECT_FALSE(log.contains("dependencies"));
}

namespace damaged {

std::uint32_t crc32Of(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

void appendU32(QByteArray& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A frame with a correct checksum around `body` (key and value bytes).
QByteArray frameAround(const QByteArray& body) {
    QByteArray frame;
    appendU32(frame, static_cast<std::uint32_t>(body.size() + 8));
    frame += body;
    appendU32(frame, crc32Of(frame));
    return frame;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace damaged

struct DamageCase {
    const char* name;
    QByteArray body;
    const char* message;
};

// Every kind of frame that passes its checksum but cannot be decoded stops start-up with the
// same way out. (A frame with a wrong checksum is a torn tail: it is cut off without asking.)
const DamageCase kDamageCases[] = {
    {"unknown key type", QByteArray("\x07\x01\x00\x00\x00\x00", 6),
     "Unsupported key type. Frame might be corrupted."},
    {"unknown type id", QByteArray("\x01\x01k\x63", 4),
     "Cannot read, unknown typeId: 99. Did you forget to register an adapter?"},
    {"map running past its frame", QByteArray("\x01\x01k\x0b\xe8\x03\x00\x00", 8),
     "Not enough bytes available."},
    {"text that is not UTF-8", QByteArray("\x01\x01k\x04\x02\x00\x00\x00\xff\xfe", 10),
     nullptr},
};

class DamagedBoxStartupTest : public StartupTest {
protected:
    // A store whose settings and notes hold data and whose recent list ends in `damage`.
    void prepare(const QByteArray& damage) {
        BoxStoreService::init(data());
        BoxStoreService::store().box(BoxNames::kSettings)->put("themeMode", 2);
        BoxStoreService::store().box(BoxNames::kNotes)->put("note_1", boxstore::Map{});
        BoxStoreService::store()
            .box(BoxNames::kRecentDocuments)
            ->put("/a.pdf", boxstore::Map{{boxstore::Value("id"), boxstore::Value("/a.pdf")}});
        BoxStoreService::shutdown();
        QFile file(recentFile());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(damaged::frameAround(damage));
        file.close();
        damagedBytes = damaged::readAll(recentFile());
    }
    QString data() const { return dir.path() + "/data"; }
    QString recentFile() const { return data() + "/recent_documents.box"; }
    QStringList asideFiles() const {
        return QDir(data()).entryList({"recent_documents.box.damaged-*"}, QDir::Files);
    }

    QByteArray damagedBytes;
};

TEST_F(DamagedBoxStartupTest, QuitLeavesEveryFileAsItWas) {
    useWindowManager(false);
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(data()).removeRecursively());
        damagedBoxReports.clear();
        log.clear();
        prepare(c.body);
        damagedBoxAnswer = DamagedBoxRecovery::Answer::quit;

        EXPECT_FALSE(runStartup());
        ASSERT_EQ(damagedBoxReports.size(), 1);
        const DamagedBoxReport& report = damagedBoxReports[0];
        EXPECT_EQ(report.boxName, "recent_documents");
        EXPECT_EQ(report.dataFile, recentFile());
        if (c.message) {
            EXPECT_EQ(report.error, c.message);
        } else {
            EXPECT_FALSE(report.error.isEmpty());
        }
        EXPECT_TRUE(report.asideFile.startsWith(recentFile() + ".damaged-"))
            << report.asideFile.toStdString();
        const QString question = DamagedBoxRecovery::questionText(report);
        for (const QString& part :
             {report.boxName, report.dataFile, report.asideFile, report.error}) {
            EXPECT_TRUE(question.contains(part)) << part.toStdString();
        }
        EXPECT_EQ(damaged::readAll(recentFile()), damagedBytes);
        EXPECT_TRUE(asideFiles().isEmpty());
        EXPECT_FALSE(log.contains("root shown"));
        BoxStoreService::shutdown();
    }
}

TEST_F(DamagedBoxStartupTest, SettingTheFileAsideStartsThatBoxEmptyAndKeepsTheOthers) {
    useWindowManager(false);
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        rootWidget.reset();
        sl.reset();
        BoxStoreService::shutdown();
        ASSERT_TRUE(QDir(data()).removeRecursively());
        damagedBoxReports.clear();
        log.clear();
        prepare(c.body);
        damagedBoxAnswer = DamagedBoxRecovery::Answer::setAsideAndStartEmpty;

        EXPECT_TRUE(runStartup());
        EXPECT_EQ(damagedBoxReports.size(), 1);
        EXPECT_TRUE(log.contains("root shown"));
        const QStringList aside = asideFiles();
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(data() + u'/' + aside[0], damagedBoxReports.value(0).asideFile);
        EXPECT_EQ(damaged::readAll(data() + u'/' + aside[0]), damagedBytes) << "moved, not changed";
        boxstore::BoxStore& store = BoxStoreService::store();
        EXPECT_TRUE(store.box(BoxNames::kRecentDocuments)->isEmpty());
        EXPECT_EQ(damaged::readAll(recentFile()), QByteArray());
        EXPECT_EQ(store.box(BoxNames::kSettings)->get("themeMode"), boxstore::Value(2));
        EXPECT_TRUE(store.box(BoxNames::kNotes)->containsKey("note_1"));
    }
}

}  // namespace
