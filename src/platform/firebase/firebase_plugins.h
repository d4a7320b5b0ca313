#pragma once

#include <memory>

namespace platform {

class PlatformRegistry;
class TelemetrySink;

// Registers the Firebase facilities as the plug-ins "firebase_analytics", "firebase_core" and
// "firebase_crashlytics" (in that order), all recording into the default sink: the developer log,
// plus the Measurement Protocol sender when the build settings name its endpoint and keys.
void registerFirebasePlugins(PlatformRegistry& registry);

// The same with a sink of the caller's choosing (tests record into their own).
void registerFirebasePlugins(PlatformRegistry& registry, std::shared_ptr<TelemetrySink> sink);

// The developer log sink, wrapped by the sender when this build configured one.
std::shared_ptr<TelemetrySink> makeDefaultTelemetrySink();

}  // namespace platform
