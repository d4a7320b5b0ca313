#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <optional>

#include "core/services/external_document_mapper.h"
#include "core/utils/file_path_codec.h"
#include "engine/binary_messenger.h"
#include "engine/method_channel.h"
#include "host/app_delegate.h"

namespace {

using engine::EncodableMap;
using engine::EncodableValue;
using engine::MethodResult;

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        engine::BinaryMessenger::connect(messenger, libraryEnd);
        delegate.setQuitAction([this] { ++quitRequests; });
        delegate.setupChannels(&window, &messenger);
        library.setMethodCallHandler([this](const engine::MethodCall& call,
                                            engine::MethodResultSink result) {
            received.push_back(call);
            result.success();
        });
    }

    QString makeFile(const QString& name, const QByteArray& bytes = "x") {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    MethodResult call(const engine::MethodChannel& channel, const std::string& method) {
        std::optional<MethodResult> result;
        channel.invokeMethod(method, {}, [&](const MethodResult& r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
        return result.value_or(MethodResult::error("timeout"));
    }

    static std::string text(const EncodableMap& map, const char* key) {
        const EncodableValue* value = map.find(std::string_view(key));
        return value && value->is<std::string>() ? value->get<std::string>() : std::string("<none>");
    }
    static std::optional<bool> flag(const EncodableMap& map, const char* key) {
        const EncodableValue* value = map.find(std::string_view(key));
        return value && value->is<bool>() ? std::optional<bool>(value->get<bool>()) : std::nullopt;
    }

    QTemporaryDir dir;
    QWidget window;
    engine::BinaryMessenger messenger;   // the host's end
    engine::BinaryMessenger libraryEnd;  // the library's end
    AppDelegate delegate;
    engine::MethodChannel library{&libraryEnd, AppDelegate::externalDocumentsChannelName};
    engine::MethodChannel defaultReader{&libraryEnd, AppDelegate::defaultReaderChannelName};
    std::vector<engine::MethodCall> received;
    int quitRequests = 0;
};

TEST_F(AppDelegateTest, OnlyTheLatestDocumentBeforeTheLibraryIsReadySurvives) {
    const QString first = makeFile("first.pdf");
    const QString second = makeFile("second.pdf", "12345");
    delegate.openFile(first);
    delegate.openFile(second);
    EXPECT_TRUE(delegate.isExternalSession());

    const MethodResult reply = call(library, "getInitialDocument");
    ASSERT_TRUE(reply.isSuccess());
    const auto* map = reply.value().getIf<EncodableMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(text(*map, "type"), "local");
    EXPECT_EQ(text(*map, "path"), second.toStdString());
    EXPECT_EQ(text(*map, "name"), "second.pdf");
    EXPECT_EQ(map->find(std::string_view("size"))->toInt64(), 5);
    EXPECT_EQ(flag(*map, "isExternal"), true);
    EXPECT_EQ(flag(*map, "isColdLaunch"), true);

    // Asked again: nothing is kept any more.
    EXPECT_TRUE(call(library, "getInitialDocument").value().isNull());
    EXPECT_TRUE(received.empty());
}

TEST_F(AppDelegateTest, CommandLineHandsOverOnlyTheFirstExistingFile) {
    const QString a = makeFile("a.pdf");
    const QString b = makeFile("b.pdf");
    delegate.applicationDidFinishLaunching(
        {"-psn_0_123", dir.filePath("missing.pdf"), dir.path(), a, b});
    ASSERT_TRUE(delegate.initialDocument().has_value());
    EXPECT_EQ(text(*delegate.initialDocument(), "path"), a.toStdString());
    // What was passed over is named, so the user learns why it did not open.
    EXPECT_EQ(AppDelegate::unusableDocuments({"-psn_0_123", dir.filePath("missing.pdf"), dir.path(), a,
                                              "https://example.com/x.pdf"}),
              (QStringList{dir.filePath("missing.pdf"), dir.path()}));
}

TEST_F(AppDelegateTest, RelativePathsAreTakenFromTheWorkingDirectory) {
    makeFile("rel.pdf");
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    delegate.applicationDidFinishLaunching({"rel.pdf"});
    QDir::setCurrent(old);
    ASSERT_TRUE(delegate.initialDocument().has_value());
    EXPECT_EQ(text(*delegate.initialDocument(), "path"), dir.filePath("rel.pdf").toStdString());
}

// A name that is not UTF-8 arrives from main() in the lossless form and reaches the library with
// every byte, in the stored-text form the library reads back.
TEST_F(AppDelegateTest, CommandLinePathsThatAreNotUtf8KeepTheirBytes) {
    const QByteArray native = QFile::encodeName(dir.path()) + "/caf\xe9.pdf";
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "%PDF", 4), 4);
    ::close(fd);
    delegate.applicationDidFinishLaunching({FilePathCodec::fromNative(native)});
    ASSERT_TRUE(delegate.initialDocument().has_value());
    const EncodableMap& map = *delegate.initialDocument();
    EXPECT_EQ(map.find(std::string_view("size"))->toInt64(), 4);
    EXPECT_EQ(text(map, "name"), "caf\xef\xbf\xbd.pdf");
    const std::optional<DocumentEntity> document =
        ExternalDocumentMapper::processDocumentData(map, QDateTime::currentDateTime());
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(FilePathCodec::toNative(document->path), native);
    EXPECT_TRUE(FilePathCodec::isFile(document->path));
}

TEST_F(AppDelegateTest, ADocumentFromTheDesktopWinsOverTheCommandLine) {
    const QString fromDesktop = makeFile("desktop.pdf");
    const QString fromCommandLine = makeFile("cli.pdf");
    delegate.openFile(fromDesktop);
    delegate.applicationDidFinishLaunching({fromCommandLine});
    EXPECT_EQ(text(*delegate.initialDocument(), "path"), fromDesktop.toStdString());
}

TEST_F(AppDelegateTest, WebAddressesAndOtherSchemes) {
    delegate.handleOpenUrl(QUrl("ftp://example.com/a.pdf"));
    delegate.handleOpenUrl(QUrl("mailto:someone@example.com"));
    EXPECT_FALSE(delegate.initialDocument().has_value());
    EXPECT_FALSE(delegate.isExternalSession());

    delegate.handleOpenUrl(QUrl("https://example.com/sheet.xlsx?x=1"));
    ASSERT_TRUE(delegate.initialDocument().has_value());
    const EncodableMap& map = *delegate.initialDocument();
    EXPECT_EQ(text(map, "type"), "url");
    EXPECT_EQ(text(map, "url"), "https://example.com/sheet.xlsx?x=1");
    EXPECT_EQ(text(map, "mimeType"), "");
    EXPECT_EQ(flag(map, "isColdLaunch"), true);
}

TEST_F(AppDelegateTest, AFileWithoutReadableAttributesIsDeliveredWithSizeZero) {
    delegate.openFile(dir.filePath("vanished.pdf"));
    ASSERT_TRUE(delegate.initialDocument().has_value());
    EXPECT_EQ(delegate.initialDocument()->find(std::string_view("size"))->toInt64(), 0);
}

TEST_F(AppDelegateTest, ADocumentWhileRunningIsSentAndBringsTheWindowBack) {
    EXPECT_TRUE(call(library, "getInitialDocument").value().isNull());
    window.show();
    window.showMinimized();
    const QString path = makeFile("late.pdf");
    delegate.openFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 2000));
    EXPECT_EQ(received.front().method, "onDocumentOpened");
    const auto* map = received.front().arguments.getIf<EncodableMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(text(*map, "path"), path.toStdString());
    EXPECT_EQ(flag(*map, "isExternal"), false);
    EXPECT_EQ(flag(*map, "isColdLaunch"), false);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_FALSE(delegate.isExternalSession());
    EXPECT_FALSE(delegate.initialDocument().has_value());
}

TEST_F(AppDelegateTest, FinishExternalActivityRepliesThenQuits) {
    delegate.openFile(makeFile("cold.pdf"));
    EXPECT_EQ(call(library, "isExternalSession").value(), EncodableValue(true));
    const MethodResult reply = call(library, "finishExternalActivity");
    EXPECT_TRUE(reply.isSuccess());
    EXPECT_TRUE(reply.value().isNull());
    EXPECT_EQ(quitRequests, 1);
    EXPECT_EQ(call(library, "isExternalSession").value(), EncodableValue(false));
}

TEST_F(AppDelegateTest, UnknownMethodsGetTheNotImplementedReply) {
    EXPECT_TRUE(call(library, "noSuchMethod").isNotImplemented());
    EXPECT_TRUE(call(defaultReader, "noSuchMethod").isNotImplemented());
}

TEST_F(AppDelegateTest, ChannelsAreCreatedOnce) {
    QWidget other;
    delegate.setupChannels(&other, &messenger);
    EXPECT_TRUE(delegate.hasChannels());
    EXPECT_TRUE(call(library, "isExternalSession").isSuccess());
}

}  // namespace
