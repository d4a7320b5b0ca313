#include "host/plugin_registrant.h"

#include <memory>

#include "engine/binary_messenger.h"
#include "platform/firebase/firebase_plugins.h"
#include "platform/package_info.h"
#include "platform/platform_registry.h"
#include "platform/qt_web_view.h"
#include "platform/qt_window_manager.h"
#include "platform/url_launcher.h"

void registerPlugins(QWidget* mainWindow, engine::BinaryMessenger* libraryMessenger) {
    auto& registry = platform::PlatformRegistry::instance();
    platform::registerFirebasePlugins(registry);
    registry.registerFacility("package_info",
                              std::make_shared<platform::PackageInfo>(platform::PackageInfo::current()));
    registry.registerFacility("url_launcher", std::make_shared<platform::UrlLauncher>());
    registry.registerFacility<platform::WebViewFactory>(
        "webview", std::make_shared<platform::QtWebViewFactory>());
    registry.registerFacility<platform::WindowManager>(
        "window_manager", std::make_shared<platform::QtWindowManager>(mainWindow));
    // The messenger is not a plug-in; the library finds it in the same table. The host owns it.
    registry.provide(
        std::shared_ptr<engine::BinaryMessenger>(libraryMessenger, [](engine::BinaryMessenger*) {}));
}
