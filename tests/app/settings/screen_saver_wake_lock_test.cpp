#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusServer>
#include <QTest>

#include <memory>

#include "app/telemetry/telemetry_test_support.h"
#include "core/services/screen_saver_wake_lock.h"

namespace {

// The screen saver's side of the two calls, as a desktop offers it.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;
    uint nextCookie = 41;

public Q_SLOTS:
    uint Inhibit(const QString& application, const QString& reason) {
        calls.append(QStringLiteral("Inhibit %1/%2").arg(application, reason));
        return ++nextCookie;
    }
    void UnInhibit(uint cookie) { calls.append(QStringLiteral("UnInhibit %1").arg(cookie)); }
};

// A private peer-to-peer bus: no session bus is needed. `withService` decides whether the
// screen saver object answers on it.
class PeerBus {
public:
    explicit PeerBus(bool withService) {
        QObject::connect(&m_server, &QDBusServer::newConnection, &m_server,
                         [this, withService](const QDBusConnection& connection) {
                             m_serverSide = std::make_unique<QDBusConnection>(connection);
                             if (withService) {
                                 m_serverSide->registerObject(
                                     QString::fromLatin1(ScreenSaverWakeLock::kPath), &saver,
                                     QDBusConnection::ExportAllSlots);
                             }
                         });
        m_server.setAnonymousAuthenticationAllowed(true);
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToPeer(m_server.address(), QStringLiteral("wake-lock-test")));
        // ready() tells the test whether the connection came up.
        (void)QTest::qWaitFor([this] { return m_serverSide != nullptr; }, 5000);
    }
    ~PeerBus() {
        client.reset();
        QDBusConnection::disconnectFromPeer(QStringLiteral("wake-lock-test"));
    }
    bool ready() const { return client->isConnected() && m_serverSide != nullptr; }

    FakeScreenSaver saver;
    std::unique_ptr<QDBusConnection> client;

private:
    QDBusServer m_server;
    std::unique_ptr<QDBusConnection> m_serverSide;
};

TEST(ScreenSaverWakeLockTest, InhibitsOnceAndReleasesItsCookie) {
    PeerBus bus(/*withService=*/true);
    ASSERT_TRUE(bus.ready());
    auto lock = std::make_unique<ScreenSaverWakeLock>(*bus.client, QStringLiteral("Reading"));
    lock->enable();
    lock->enable();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lock->isHeld(); }, 5000));
    EXPECT_EQ(bus.saver.calls, QStringList{"Inhibit Velmora/Reading"});

    lock->disable();
    EXPECT_FALSE(lock->isHeld());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bus.saver.calls.size() == 2; }, 5000));
    EXPECT_EQ(bus.saver.calls.value(1), QStringLiteral("UnInhibit 42"));

    // Disabled before the screen saver answered: the cookie it brings is given back at once.
    lock->enable();
    lock->disable();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bus.saver.calls.size() == 4; }, 5000));
    EXPECT_EQ(bus.saver.calls.value(3), QStringLiteral("UnInhibit 43"));
    EXPECT_FALSE(lock->isHeld());

    // A lock that goes away while held releases it.
    lock->enable();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lock->isHeld(); }, 5000));
    lock.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bus.saver.calls.size() == 6; }, 5000));
    EXPECT_EQ(bus.saver.calls.value(5), QStringLiteral("UnInhibit 44"));
}

TEST(ScreenSaverWakeLockTest, WithoutScreenSaverItOnlyWritesALogLine) {
    PeerBus bus(/*withService=*/false);
    ASSERT_TRUE(bus.ready());
    LogCapture log;
    ScreenSaverWakeLock lock(*bus.client);
    lock.enable();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return log.anyContains(QStringLiteral("Wake lock not enabled")); }, 5000));
    EXPECT_FALSE(lock.isHeld());
    lock.disable();
}

TEST(ScreenSaverWakeLockTest, WithoutBusItOnlyWritesALogLine) {
    LogCapture log;
    ScreenSaverWakeLock lock(QDBusConnection(QStringLiteral("no-such-connection")));
    lock.enable();
    EXPECT_TRUE(log.anyContains(QStringLiteral("no session bus")));
    EXPECT_FALSE(lock.isHeld());
    lock.disable();
}

}  // namespace

#include "screen_saver_wake_lock_test.moc"
