#include "core/services/crashlytics_service.h"
#include "app/telemetry/telemetry_test_support.h"
#include "platform/error_hooks.h"
#include "platform/firebase/developer_log_sink.h"
#include "platform/firebase/firebase_core.h"
#include "platform/firebase/firebase_crashlytics.h"
#include "platform/firebase/firebase_plugins.h"
#include "platform/guarded_application.h"
#include "platform/platform_registry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using platform::ErrorHooks;
using platform::FirebaseCore;
using platform::FirebaseCrashlytics;
using platform::GuardedApplication;
using platform::PlatformRegistry;

namespace {

constexpr QEvent::Type kFaultyEvent = QEvent::Type(QEvent::User + 7);

// Throws from its handlers for kFaultyEvent and timer events; counts everything else.
class FaultyReceiver : public QObject {
    Q_OBJECT

public:
    int delivered = 0;

    bool event(QEvent* event) override {
        if (event->type() == kFaultyEvent) {
            throw std::runtime_error("layout overflowed by 42 pixels");
        }
        if (event->type() == QEvent::User) {
            ++delivered;
            return true;
        }
        return QObject::event(event);
    }

protected:
    void timerEvent(QTimerEvent*) override { throw std::logic_error("late reply handler failed"); }
};

// Delivers the way GuardedApplication::notify does in the program.
bool deliverGuarded(QObject* receiver, QEvent* event) {
    return GuardedApplication::deliverGuarded(
        receiver, event, [&] { return QCoreApplication::instance()->notify(receiver, event); });
}

class CrashlyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformRegistry::instance().reset();
        ErrorHooks::setUiErrorHandler({});
        ErrorHooks::setUnhandledErrorHandler({});
        platform::registerFirebasePlugins(PlatformRegistry::instance(), m_sink);
    }
    void TearDown() override {
        ErrorHooks::setUiErrorHandler({});
        ErrorHooks::setUnhandledErrorHandler({});
        PlatformRegistry::instance().reset();
    }

    std::shared_ptr<RecordingTelemetrySink> m_sink = std::make_shared<RecordingTelemetrySink>();
    CrashlyticsService m_service;
};

TEST_F(CrashlyticsServiceTest, InitializeCreatesTheDefaultAppAndSwitchesCollectionOn) {
    const auto core = PlatformRegistry::instance().get<FirebaseCore>();
    const auto crashlytics = PlatformRegistry::instance().get<FirebaseCrashlytics>();
    crashlytics->setCrashlyticsCollectionEnabled(false);
    LogCapture log;

    m_service.initialize();
    EXPECT_EQ(core->apps(), QStringList{FirebaseCore::kDefaultAppName});
    EXPECT_TRUE(crashlytics->isCrashlyticsCollectionEnabled());
    EXPECT_TRUE(log.contains(
        "Firebase Crashlytics initialized successfully (collectionEnabled: true)", QtDebugMsg));

    // The existing app is reused: initialising it again would fail before collection is set.
    crashlytics->setCrashlyticsCollectionEnabled(false);
    CrashlyticsService second;
    second.initialize();
    EXPECT_EQ(core->apps().size(), 1);
    EXPECT_TRUE(crashlytics->isCrashlyticsCollectionEnabled());
}

TEST_F(CrashlyticsServiceTest, ExceptionInAnEventHandlerIsReportedAndTheAppGoesOn) {
    m_service.initialize();
    FaultyReceiver receiver;
    LogCapture log;

    QEvent faulty(kFaultyEvent);
    EXPECT_FALSE(deliverGuarded(&receiver, &faulty));

    ASSERT_EQ(m_sink->uiErrors.size(), 1);
    EXPECT_TRUE(m_sink->uiErrors.front().contains("layout overflowed by 42 pixels"));
    EXPECT_TRUE(m_sink->uiErrors.front().contains("FaultyReceiver"));
    EXPECT_TRUE(m_sink->errors.empty());
    // Shown on the console before it is recorded.
    EXPECT_TRUE(log.anyContains("layout overflowed by 42 pixels"));
    EXPECT_TRUE(log.messages().front().type == QtWarningMsg);

    // The event loop still delivers to the same object afterwards.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.delivered, 1);
}

TEST_F(CrashlyticsServiceTest, ExceptionInAsynchronousWorkIsRecordedAsFatalWithAStack) {
    m_service.initialize();
    FaultyReceiver receiver;

    QTimerEvent timer(1);
    EXPECT_FALSE(deliverGuarded(&receiver, &timer));

    ASSERT_EQ(m_sink->errors.size(), 1u);
    const platform::RecordedError& report = m_sink->errors.front();
    EXPECT_EQ(report.error, QStringLiteral("late reply handler failed"));
    EXPECT_TRUE(report.fatal);
    EXPECT_TRUE(report.information.isEmpty());
    EXPECT_FALSE(report.reason.has_value());
    EXPECT_GT(report.stack.count(QLatin1Char('\n')), 2);
    EXPECT_TRUE(m_sink->uiErrors.isEmpty());
    // The hook answers that it took the error.
    EXPECT_TRUE(ErrorHooks::reportUnhandledError("another", QString()));
}

TEST_F(CrashlyticsServiceTest, RecordErrorCapturesTheStackOnlyWhenNoneIsGiven) {
    m_service.recordError(QStringLiteral("no stack"), QString());
    m_service.recordError(QStringLiteral("with stack"), QStringLiteral("#0 main"));

    ASSERT_EQ(m_sink->errors.size(), 2u);
    const QString captured = m_sink->errors[0].stack;
    EXPECT_NE(captured, QStringLiteral("unavailable"));
    EXPECT_TRUE(captured.contains(QStringLiteral("FirebaseCrashlytics::recordError")))
        << captured.toStdString();
    EXPECT_EQ(m_sink->errors[1].stack, QStringLiteral("#0 main"));
}

TEST_F(CrashlyticsServiceTest, NoHooksWhenTheInstanceCannotBeObtained) {
    PlatformRegistry::instance().get<FirebaseCrashlytics>()->setInstanceAvailable(false);
    m_service.initialize();
    LogCapture log;

    FaultyReceiver receiver;
    QEvent faulty(kFaultyEvent);
    EXPECT_FALSE(deliverGuarded(&receiver, &faulty));
    EXPECT_FALSE(ErrorHooks::reportUnhandledError("unreported", QString()));
    m_service.recordError("direct", QString());
    m_service.recordUiError("direct");

    EXPECT_TRUE(m_sink->errors.empty());
    EXPECT_TRUE(m_sink->uiErrors.isEmpty());
    // Without a hook the toolkit presents the error and the critical log keeps the other.
    EXPECT_TRUE(log.contains("layout overflowed by 42 pixels", QtWarningMsg));
    EXPECT_TRUE(log.contains("unreported", QtCriticalMsg));
}

TEST_F(CrashlyticsServiceTest, HooksOutlivingTheServiceFallBackToTheConsole) {
    {
        CrashlyticsService shortLived;
        shortLived.initialize();
    }
    LogCapture log;
    FaultyReceiver receiver;
    QEvent faulty(kFaultyEvent);
    EXPECT_FALSE(deliverGuarded(&receiver, &faulty));
    EXPECT_FALSE(ErrorHooks::reportUnhandledError("after shutdown", QString()));
    EXPECT_TRUE(m_sink->uiErrors.isEmpty());
    EXPECT_TRUE(m_sink->errors.empty());
    EXPECT_TRUE(log.contains("layout overflowed by 42 pixels", QtWarningMsg));
}

TEST(CrashlyticsTerminateDeathTest, ExceptionEscapingEverythingIsReportedBeforeTheEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            PlatformRegistry::instance().reset();
            platform::registerFirebasePlugins(PlatformRegistry::instance(),
                                              std::make_shared<platform::DeveloperLogSink>());
            static CrashlyticsService service;
            service.initialize();
            std::thread([] { throw std::runtime_error("escaped every handler"); }).join();
        },
        "Crash report \\(fatal\\): escaped every handler");
}

}  // namespace

#include "crashlytics_service_test.moc"
