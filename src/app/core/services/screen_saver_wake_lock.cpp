#include "core/services/screen_saver_wake_lock.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

namespace {

QDBusMessage screenSaverCall(const char* method) {
    return QDBusMessage::createMethodCall(QString::fromLatin1(ScreenSaverWakeLock::kService),
                                          QString::fromLatin1(ScreenSaverWakeLock::kPath),
                                          QString::fromLatin1(ScreenSaverWakeLock::kInterface),
                                          QString::fromLatin1(method));
}

}  // namespace

ScreenSaverWakeLock::ScreenSaverWakeLock(QDBusConnection bus, QString reason)
    : m_bus(std::move(bus)), m_reason(std::move(reason)) {}

ScreenSaverWakeLock::~ScreenSaverWakeLock() {
    // The screen saver also drops our inhibition when the bus connection goes, but a lock that
    // is destroyed earlier (a test, a restart of the service) must not keep the screen on.
    if (m_cookie && busAvailable()) {
        QDBusMessage message = screenSaverCall("UnInhibit");
        message << *m_cookie;
        m_bus.send(message);
    }
}

void ScreenSaverWakeLock::enable() {
    m_wanted = true;
    if (m_cookie || m_inhibitPending) {
        return;
    }
    if (!busAvailable()) {
        qDebug() << "Wake lock not enabled: no session bus";
        return;
    }
    sendInhibit();
}

void ScreenSaverWakeLock::disable() {
    m_wanted = false;
    // With an Inhibit still on its way the reply handler releases the cookie it brings.
    if (m_cookie && !m_inhibitPending) {
        sendUnInhibit();
    }
}

bool ScreenSaverWakeLock::busAvailable() const {
    return m_bus.isConnected();
}

void ScreenSaverWakeLock::sendInhibit() {
    QDBusMessage message = screenSaverCall("Inhibit");
    message << QString::fromLatin1(kApplicationName) << m_reason;
    m_inhibitPending = true;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                m_inhibitPending = false;
                const QDBusPendingReply<uint> reply = *call;
                if (reply.isError()) {
                    qDebug().noquote() << QStringLiteral("Wake lock not enabled: ") +
                                              reply.error().name() + QStringLiteral(" ") +
                                              reply.error().message();
                    return;
                }
                m_cookie = reply.value();
                if (!m_wanted) {
                    sendUnInhibit();
                }
            });
}

void ScreenSaverWakeLock::sendUnInhibit() {
    QDBusMessage message = screenSaverCall("UnInhibit");
    message << *m_cookie;
    m_cookie.reset();
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (call->isError()) {
            qDebug().noquote() << QStringLiteral("Wake lock not released: ") +
                                      call->error().message();
        }
    });
}
