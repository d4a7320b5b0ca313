#include "app/app_main.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThreadPool>

#include "app/velmora_app.h"
#include "app/registrations/injection_container.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/analytics_service.h"
#include "core/services/crashlytics_service.h"
#include "core/services/cache_management_service.h"
#include "core/services/external_document_coordinator.h"
#include "core/services/temporary_leftovers.h"
#include "core/services/window_service.h"
#include "core/storage/damaged_box_recovery.h"
#include "core/utils/app_folders.h"

QCoro::Task<bool> appMain(AppStartContext context) {
    const auto step = [&context](const char* name) {
        if (context.onStep) {
            context.onStep(QString::fromLatin1(name));
        }
    };

    // Channels and widgets need the application object.
    step("binding");
    Q_ASSERT(QCoreApplication::instance());

    // The PDF engine (QtPdf) needs no one-time set-up: it starts with the first document opened.

    step("boxStore");
    try {
        if (!DamagedBoxRecovery::openBoxes(AppFolders::current().data, context.onDamagedBox)) {
            co_return false;
        }
    } catch (const std::exception& error) {
        qCritical().noquote() << "Could not open the stored data:" << error.what();
        if (context.onFatalError) {
            context.onFatalError(QString::fromUtf8(error.what()));
        }
        co_return false;
    }

    step("dependencies");
    initDependencies();

    step("window");
    sl.get<WindowService>()->initialize();

    step("crashlytics");
    sl.get<CrashlyticsService>()->initialize();

    step("analytics");
    sl.get<AnalyticsService>()->initialize();

    step("externalDocuments");
    co_await sl.get<ExternalDocumentCoordinator>()->initialize();

    // Cached working copies older than a week go in the background; the first screen does not
    // wait for them.
    QThreadPool::globalInstance()->start(
        [cache = sl.get<CacheManagementService>()] { cache->cleanExpiredCache(); });
    // Downloads left behind by a Velmora that ended without closing them go now, off the UI thread.
    QThreadPool::globalInstance()->start([folder = AppFolders::current().temp] {
        TemporaryLeftovers::removeStale(folder);
    });

    step("root");
    if (context.setRoot) {
        context.setRoot(new VelmoraApp());
    }
    co_return true;
}
