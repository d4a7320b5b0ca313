#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/app_router.h"
#include "core/bloc/app_state_holders.h"
#include "app/main_screen.h"
#include "app/velmora_app.h"
#include "app/registrations/injection_container.h"
#include "core/dependency_injection/service_registry.h"
#include "core/storage/box_store_service.h"
#include "core/utils/app_folders.h"
#include "l10n/app_locale.h"
#include "platform/platform_registry.h"

namespace shell_tests {

// A real box store in a temporary folder, the registry filled as at start-up, and the root in a
// 665 x 850 window, shown offscreen.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sl.reset();
        BoxStoreService::shutdown();
        platform::PlatformRegistry::instance().reset();
        AppFolders folders;
        folders.data = dir.path() + "/data";
        folders.documents = dir.path() + "/Documents";
        folders.downloads = dir.path() + "/Downloads";
        folders.support = dir.path() + "/support";
        folders.temp = dir.path() + "/tmp";
        AppFolders::set(folders);
        AppLocale::setDeviceLocaleSource([] { return std::optional<QLocale>(QLocale(QStringLiteral("en_US"))); });
        startStore();
    }

    void TearDown() override {
        stopApp();
        sl.reset();
        BoxStoreService::shutdown();
        platform::PlatformRegistry::instance().reset();
        AppLocale::setDeviceLocaleSource({});
        AppFolders::set(AppFolders::platformDefaults());
    }

    // The store and a fresh registry, with the program's exit recorded instead of done.
    void startStore() {
        BoxStoreService::init(AppFolders::current().data);
        initDependencies();
        MainScreen::setExitHandler([this](int code) { exitCodes.push_back(code); });
    }

    // A start of the program: the root in its window.
    void startApp() {
        window = std::make_unique<QWidget>();
        window->setFixedSize(665, 850);
        app = new VelmoraApp(window.get());
        app->setGeometry(0, 0, 665, 850);
        window->show();
        QCoreApplication::processEvents();
    }

    // Ends the program's run and opens the store again as a new start would.
    void restart() {
        stopApp();
        sl.reset();
        BoxStoreService::shutdown();
        startStore();
        startApp();
    }

    void stopApp() {
        window.reset();
        app = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool waitForLocation(const QString& location, int timeoutMs = 3000) {
        return QTest::qWaitFor([&] { return AppRouter::router().location() == location; }, timeoutMs);
    }

    template <typename T = QWidget>
    T* find(const QString& objectName) const {
        return window->findChild<T*>(objectName);
    }

    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    VelmoraApp* app = nullptr;
    std::vector<int> exitCodes;
};

}  // namespace shell_tests
