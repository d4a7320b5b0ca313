#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/documents/document_test_support.h"
#include "app/storage/temp_box_store.h"
#include "app/registrations/register_settings.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/permission_service.h"
#include "core/services/share_sheet.h"
#include "core/services/wake_lock.h"
#include "features/onboarding/data/datasources/onboarding_local_data_source_impl.h"
#include "features/settings/data/datasources/settings_local_data_source_impl.h"

namespace settings_tests {

using document_tests::RecordingAnalytics;

// Remembers the calls, in order: "enable", "disable".
class FakeWakeLock : public WakeLock {
public:
    void enable() override { calls.append(QStringLiteral("enable")); }
    void disable() override { calls.append(QStringLiteral("disable")); }
    QStringList calls;
};

// Keeps every request; throws instead when `fail` is set.
class FakeShareSheet : public ShareSheet {
public:
    ShareResult share(const ShareRequest& request) override {
        if (fail) {
            throw std::runtime_error("share sheet failed");
        }
        requests.push_back(request);
        return ShareResult::shown;
    }
    bool fail = false;
    std::vector<ShareRequest> requests;
};

// The registry as the app fills it for settings, onboarding and permission, over a real settings
// box in a temporary folder, with fakes for the wake lock and the share sheet. Empties the
// registry when done.
class RegisteredSettings {
public:
    explicit RegisteredSettings(bool withAnalytics = true) {
        sl.reset();
        if (withAnalytics) {
            sl.registerLazySingleton<AnalyticsService>([a = analytics] { return a; });
        }
        registerSettingsFeatures();
        sl.registerLazySingleton<SettingsLocalDataSource>(
            [b = settings] { return std::make_shared<SettingsLocalDataSourceImpl>(b); });
        sl.registerLazySingleton<OnboardingLocalDataSource>(
            [b = settings] { return std::make_shared<OnboardingLocalDataSourceImpl>(b); });
        sl.registerLazySingleton<PermissionService>([this] {
            return std::make_shared<PermissionService>([this] {
                ++settingsPagesOpened;
                return false;
            });
        });
        sl.registerLazySingleton<WakeLock>([w = wakeLock] { return w; });
        sl.registerLazySingleton<ShareSheet>([s = shareSheet] { return s; });
    }
    ~RegisteredSettings() { sl.reset(); }

    RegisteredSettings(const RegisteredSettings&) = delete;
    RegisteredSettings& operator=(const RegisteredSettings&) = delete;

    QStringList eventNames() const {
        QStringList names;
        for (const auto& event : analytics->events) {
            names.append(event.name);
        }
        return names;
    }

    TempBoxStore store;
    std::shared_ptr<boxstore::Box> settings = store.box(BoxNames::kSettings);
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeWakeLock> wakeLock = std::make_shared<FakeWakeLock>();
    std::shared_ptr<FakeShareSheet> shareSheet = std::make_shared<FakeShareSheet>();
    int settingsPagesOpened = 0;
};

}  // namespace settings_tests
