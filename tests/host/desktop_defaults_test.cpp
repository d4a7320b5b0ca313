// The default-reader channel answered from the desktop's MIME associations, in a private set of
// XDG folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>

#include "engine/binary_messenger.h"
#include "engine/method_channel.h"
#include "host/app_delegate.h"
#include "host/desktop_defaults.h"

namespace {

using engine::EncodableMap;
using engine::EncodableValue;
using engine::MethodResult;

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray desktopEntry(const char* name) {
    return QByteArray("[Desktop Entry]\nType=Application\nName=") + name +
           "\nExec=true %U\nMimeType=application/pdf;\n";
}

std::string text(const EncodableMap& map, const char* key) {
    const EncodableValue* value = map.find(std::string_view(key));
    return value && value->is<std::string>() ? value->get<std::string>() : std::string("<none>");
}

// GIO reads the XDG folders once per process, so they are set before its first use.
class DesktopDefaultsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        const QString root = s_dir->path();
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root + "/system"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + "/etc"));
        qputenv("XDG_CURRENT_DESKTOP", "");
        writeFile(root + "/data/applications/com.app.velmora.desktop", desktopEntry("Velmora"));
        writeFile(root + "/system/applications/org.example.Viewer.desktop", desktopEntry("Example Viewer"));
        // What update-desktop-database writes: GIO lists an application for a type from these.
        writeFile(root + "/data/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=com.app.velmora.desktop;\n");
        writeFile(root + "/system/applications/mimeinfo.cache",
                  "[MIME Cache]\napplication/pdf=org.example.Viewer.desktop;\n");
        writeFile(root + "/config/mimeapps.list",
                  "[Default Applications]\napplication/pdf=com.app.velmora.desktop;\n");
    }
    static void TearDownTestSuite() { delete s_dir; }

    void SetUp() override {
        engine::BinaryMessenger::connect(messenger, libraryEnd);
        delegate.setupChannels(&window, &messenger);
    }
    MethodResult call(const std::string& method) {
        std::optional<MethodResult> result;
        defaultReader.invokeMethod(method, {}, [&](const MethodResult& r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
        return result.value_or(MethodResult::error("timeout"));
    }

    static inline QTemporaryDir* s_dir = nullptr;
    QWidget window;
    engine::BinaryMessenger messenger;
    engine::BinaryMessenger libraryEnd;
    AppDelegate delegate;
    engine::MethodChannel defaultReader{&libraryEnd, AppDelegate::defaultReaderChannelName};
};

TEST_F(DesktopDefaultsTest, ListsThePdfApplicationsWithVelmoraMarked) {
    const MethodResult reply = call("getPdfApps");
    ASSERT_TRUE(reply.isSuccess());
    const auto* apps = reply.value().getIf<engine::EncodableList>();
    ASSERT_NE(apps, nullptr);
    std::map<std::string, std::pair<std::string, bool>> byId;
    for (const EncodableValue& app : *apps) {
        const auto& map = app.get<EncodableMap>();
        byId[text(map, "packageName")] = {text(map, "appName"),
                                          map.find(std::string_view("isCurrent"))->get<bool>()};
    }
    EXPECT_EQ(byId["com.app.velmora.desktop"], std::make_pair(std::string("Velmora"), true));
    EXPECT_EQ(byId["org.example.Viewer.desktop"], std::make_pair(std::string("Example Viewer"), false));
}

TEST_F(DesktopDefaultsTest, AnswersWhetherVelmoraIsTheDefault) {
    EXPECT_EQ(call("isDefaultPdfReader").value(), EncodableValue(true));
    EXPECT_FALSE(desktop_defaults::isDefaultPdfReader("org.example.Viewer.desktop"));
    EXPECT_FALSE(desktop_defaults::isDefaultPdfReader(""));
}

TEST_F(DesktopDefaultsTest, SettingsRequestIsAnsweredWithNull) {
    qputenv("PATH", QFile::encodeName(s_dir->path()));  // no settings program: only a log line
    const MethodResult reply = call("openDefaultAppSettings");
    qputenv("PATH", "/usr/local/bin:/usr/bin:/bin");
    EXPECT_TRUE(reply.isSuccess());
    EXPECT_TRUE(reply.value().isNull());
}

}  // namespace
