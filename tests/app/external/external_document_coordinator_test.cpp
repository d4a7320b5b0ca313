#include <gtest/gtest.h>

#include <QCoroTask>
#include <QTest>
#include <QVariantMap>
#include <QWidget>

#include <stdexcept>

#include "core/dependency_injection/service_registry.h"
#include "core/services/external_document_coordinator.h"
#include "engine/binary_messenger.h"
#include "engine/method_channel.h"
#include "core/documents/recent_documents_recorder.h"

namespace {

using Navigation = ExternalDocumentCoordinator::Navigation;

struct Opened {
    Navigation navigation;
    QString path;
    QVariant extra;
};

// The host end and the library end of the external-documents channel, joined like in the program.
class ExternalDocumentCoordinatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        sl.reset();
        engine::BinaryMessenger::connect(hostEnd, libraryEnd);
        const QString name = QString::fromLatin1(ExternalDocumentCoordinator::kChannelName);
        host = std::make_unique<engine::MethodChannel>(&hostEnd, name);
        host->setMethodCallHandler(
            [this](const engine::MethodCall& call, engine::MethodResultSink result) {
                hostCalls << QString::fromStdString(call.method);
                if (call.method == "getInitialDocument") {
                    result.success(initialDocument);
                } else if (failFinish) {
                    result.error("unavailable");
                } else {
                    result.success();
                }
            });
        coordinator = std::make_unique<ExternalDocumentCoordinator>(
            std::make_shared<engine::MethodChannel>(&libraryEnd, name));
        coordinator->setRouteOpener(
            [this](Navigation navigation, const QString& path, const QVariant& extra) {
                opened.push_back({navigation, path, extra});
            });
    }
    void TearDown() override { sl.reset(); }

    void initialize() { QCoro::waitFor(coordinator->initialize()); }

    // Sends a call from the host and waits for the library's answer.
    engine::MethodResult sendFromHost(const std::string& method,
                                      const engine::EncodableValue& arguments) {
        std::optional<engine::MethodResult> reply;
        host->invokeMethod(method, arguments,
                           [&](const engine::MethodResult& result) { reply = result; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 5000));
        return reply.value_or(engine::MethodResult::notImplemented());
    }

    static engine::EncodableMap localDocument() {
        return {{"type", "local"}, {"path", "/docs/a.pdf"}, {"name", "a.pdf"}, {"size", 10}};
    }

    engine::BinaryMessenger hostEnd;
    engine::BinaryMessenger libraryEnd;
    std::unique_ptr<engine::MethodChannel> host;
    std::unique_ptr<ExternalDocumentCoordinator> coordinator;
    engine::EncodableValue initialDocument;
    bool failFinish = false;
    QStringList hostCalls;
    std::vector<Opened> opened;
};

// The reader's argument for a running-session document is the document alone.
void expectPushed(const Opened& open, const QString& path) {
    EXPECT_EQ(open.navigation, Navigation::push);
    EXPECT_EQ(open.path, "/reader");
    ASSERT_TRUE(open.extra.canConvert<DocumentEntity>());
    EXPECT_EQ(open.extra.value<DocumentEntity>().path, path);
}

// An external session replaces the navigation and marks the reader as external.
void expectReplaced(const Opened& open, const QString& path) {
    EXPECT_EQ(open.navigation, Navigation::go);
    EXPECT_EQ(open.path, "/reader");
    ASSERT_EQ(open.extra.typeId(), QMetaType::QVariantMap);
    const QVariantMap map = open.extra.toMap();
    EXPECT_EQ(map.value("isExternal"), QVariant(true));
    EXPECT_EQ(map.value("document").value<DocumentEntity>().path, path);
}

TEST_F(ExternalDocumentCoordinatorTest, DocumentOpenedWhileRunningIsPushedAndAnsweredWithNull) {
    initialize();
    struct Case {
        const char* label;
        engine::EncodableValue isExternal;  // null leaves the key out
        Navigation navigation;
    };
    for (const Case& c :
         {Case{"missing", {}, Navigation::push}, Case{"false", false, Navigation::push},
          Case{"true", true, Navigation::go}}) {
        SCOPED_TRACE(c.label);
        opened.clear();
        engine::EncodableMap document = localDocument();
        if (!c.isExternal.isNull()) {
            document.set("isExternal", c.isExternal);
        }
        const engine::MethodResult reply = sendFromHost("onDocumentOpened", document);
        EXPECT_EQ(reply, engine::MethodResult::success());
        ASSERT_EQ(opened.size(), 1u);
        if (c.navigation == Navigation::push) {
            expectPushed(opened[0], "/docs/a.pdf");
        } else {
            expectReplaced(opened[0], "/docs/a.pdf");
        }
    }
}

TEST_F(ExternalDocumentCoordinatorTest, OtherCallsAndUnusableDocumentsOpenNothing) {
    initialize();
    EXPECT_EQ(sendFromHost("onDocumentOpened", "/docs/a.pdf"), engine::MethodResult::success());
    EXPECT_EQ(sendFromHost("somethingElse", localDocument()), engine::MethodResult::success());
    EXPECT_EQ(sendFromHost("onDocumentOpened", engine::EncodableMap{{"type", "local"}}),
              engine::MethodResult::success());
    EXPECT_TRUE(opened.empty());
}

TEST_F(ExternalDocumentCoordinatorTest, InitialDocumentOpensAsExternalSessionOnce) {
    initialDocument = localDocument();  // without "isExternal": a launch document
    initialize();
    ASSERT_TRUE(coordinator->pendingInitialDocument().has_value());

    coordinator->handleInitialDocument();
    EXPECT_FALSE(coordinator->pendingInitialDocument().has_value());
    ASSERT_EQ(opened.size(), 1u);
    expectReplaced(opened[0], "/docs/a.pdf");

    coordinator->handleInitialDocument();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ExternalDocumentCoordinatorTest, InitialDocumentMarkedNotExternalIsPushed) {
    engine::EncodableMap document = localDocument();
    document.set("isExternal", false);
    initialDocument = document;
    initialize();
    coordinator->handleInitialDocument();
    ASSERT_EQ(opened.size(), 1u);
    expectPushed(opened[0], "/docs/a.pdf");
}

TEST_F(ExternalDocumentCoordinatorTest, FailingRecentListDoesNotStopTheDocument) {
    sl.registerLazySingleton<RecentDocumentsRecorder>(
        []() -> std::shared_ptr<RecentDocumentsRecorder> { throw std::runtime_error("no box"); });
    const std::optional<DocumentEntity> document =
        coordinator->handleDocumentData(localDocument(), false);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->name, "a.pdf");
    ASSERT_EQ(opened.size(), 1u);
}

TEST_F(ExternalDocumentCoordinatorTest, FailingOpenIsSwallowed) {
    coordinator->setRouteOpener(
        [](Navigation, const QString&, const QVariant&) { throw std::runtime_error("no route"); });
    EXPECT_FALSE(coordinator->handleDocumentData(localDocument(), true).has_value());
}

TEST_F(ExternalDocumentCoordinatorTest, FinishAsksTheHostAndKeepsTheWindowWhenItAnswers) {
    initialize();
    QWidget window;
    window.show();
    coordinator->finishExternalActivity();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hostCalls.contains("finishExternalActivity"); }));
    // A later call from the host is delivered after the reply, so the reply has been handled.
    sendFromHost("somethingElse", {});
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ExternalDocumentCoordinatorTest, FinishClosesTheWindowWhenTheHostFails) {
    failFinish = true;
    QWidget window;
    window.show();
    coordinator->finishExternalActivity();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
    EXPECT_TRUE(hostCalls.contains("finishExternalActivity"));
}

}  // namespace
