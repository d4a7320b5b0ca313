#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

#include "core/services/wake_lock.h"

// The wake lock of freedesktop desktops: org.freedesktop.ScreenSaver's Inhibit and UnInhibit over
// the session bus, called asynchronously. Without a session bus, or where no screen saver
// answers, it does nothing but write a developer-log line. Releases its inhibition when
// destroyed. UI thread.
class ScreenSaverWakeLock : public QObject, public WakeLock {
    Q_OBJECT
public:
    static constexpr const char* kService = "org.freedesktop.ScreenSaver";
    static constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
    static constexpr const char* kInterface = "org.freedesktop.ScreenSaver";
    static constexpr const char* kApplicationName = "Velmora";

    explicit ScreenSaverWakeLock(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 QString reason = QStringLiteral("Keep screen on"));
    ~ScreenSaverWakeLock() override;

    void enable() override;
    void disable() override;

    // Whether the screen saver has granted an inhibition that is still held.
    bool isHeld() const { return m_cookie.has_value(); }

private:
    bool busAvailable() const;
    void sendInhibit();
    void sendUnInhibit();

    QDBusConnection m_bus;
    QString m_reason;
    bool m_wanted = false;
    bool m_inhibitPending = false;
    std::optional<uint> m_cookie;
};
