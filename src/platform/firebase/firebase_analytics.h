#pragma once

#include "platform/firebase/event_parameters.h"

#include <QString>

#include <memory>
#include <optional>

namespace platform {

class TelemetrySink;

// Firebase Analytics as the library uses it: the collection switch and event logging. Events go
// to the sink given at construction. Registered by the host as "firebase_analytics"; UI thread.
class FirebaseAnalytics {
public:
    explicit FirebaseAnalytics(std::shared_ptr<TelemetrySink> sink);

    // The shared instance. Throws FirebaseException when the host registered none or the
    // facility cannot give one.
    static std::shared_ptr<FirebaseAnalytics> instance();

    void setAnalyticsCollectionEnabled(bool enabled) { m_collectionEnabled = enabled; }
    bool isAnalyticsCollectionEnabled() const { return m_collectionEnabled; }

    // Hands the event to the sink; dropped while collection is off. Sink failures propagate.
    void logEvent(const QString& name, const std::optional<EventParameters>& parameters);

    // Lets tests make obtaining the instance fail.
    void setInstanceAvailable(bool available) { m_instanceAvailable = available; }

private:
    std::shared_ptr<TelemetrySink> m_sink;
    bool m_collectionEnabled = true;
    bool m_instanceAvailable = true;
};

}  // namespace platform
