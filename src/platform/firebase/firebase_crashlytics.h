#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {

class TelemetrySink;

// Firebase Crashlytics as the library uses it: the collection switch, error reports and toolkit
// error reports, delivered to the sink given at construction. Registered by the host as
// "firebase_crashlytics"; UI thread (recordError may also run from the terminate handler).
class FirebaseCrashlytics {
public:
    explicit FirebaseCrashlytics(std::shared_ptr<TelemetrySink> sink);

    // The shared instance. Throws FirebaseException when the host registered none or the
    // facility cannot give one.
    static std::shared_ptr<FirebaseCrashlytics> instance();

    void setCrashlyticsCollectionEnabled(bool enabled) { m_collectionEnabled = enabled; }
    bool isCrashlyticsCollectionEnabled() const { return m_collectionEnabled; }

    // An empty `stack` is replaced by the current stack. Dropped while collection is off.
    void recordError(const QString& error, const QString& stack, bool fatal,
                     const QStringList& information, const std::optional<QString>& reason);
    void recordUiError(const QString& details);

    // Lets tests make obtaining the instance fail.
    void setInstanceAvailable(bool available) { m_instanceAvailable = available; }

private:
    std::shared_ptr<TelemetrySink> m_sink;
    bool m_collectionEnabled = true;
    bool m_instanceAvailable = true;
};

}  // namespace platform
