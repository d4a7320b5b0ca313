#pragma once

class QWidget;

namespace engine {
class BinaryMessenger;
}

// Registers the platform facilities the library uses, in a fixed order, in the platform
// registry: analytics, core services, crash reporting, text-to-speech, package information,
// PDF engine, screen information, share sheet, URL launcher, wake lock, web view, window manager.
// Facilities that this build does not have yet are left out of the order. The library's end of
// the engine's messenger is made available in the same registry.
void registerPlugins(QWidget* mainWindow, engine::BinaryMessenger* libraryMessenger);
