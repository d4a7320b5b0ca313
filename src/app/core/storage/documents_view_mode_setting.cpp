#include "core/storage/documents_view_mode_setting.h"

#include <QDebug>

#include "core/storage/settings_keys.h"

namespace {
const boxstore::Key kKey(SettingsKeys::kDocumentsViewMode);
}

DocumentsViewModeSetting::DocumentsViewModeSetting(std::shared_ptr<boxstore::Box> settings)
    : m_settings(std::move(settings)) {}

ViewMode DocumentsViewModeSetting::read() const {
    try {
        return viewModeFromStoredValue(m_settings->get(kKey));
    } catch (const std::exception& error) {
        qDebug() << "Reading the view mode failed:" << error.what();
        return ViewMode::list;
    }
}

void DocumentsViewModeSetting::write(ViewMode mode) {
    try {
        m_settings->put(kKey,
                        boxstore::Value(static_cast<std::int64_t>(viewModeStoredValue(mode))));
    } catch (const std::exception& error) {
        qDebug() << "Storing the view mode failed:" << error.what();
    }
}

Subscription DocumentsViewModeSetting::watch(std::function<void(ViewMode)> onChange) {
    try {
        const boxstore::WatchId id = m_settings->watch(
            kKey, [onChange = std::move(onChange)](const boxstore::ChangeEvent& event) {
                onChange(viewModeFromStoredValue(event.value));
            });
        std::weak_ptr<boxstore::Box> box = m_settings;
        return Subscription([box, id] {
            if (auto settings = box.lock()) {
                try {
                    settings->unwatch(id);
                } catch (...) {
                    // A closed box has no watchers left to remove.
                }
            }
        });
    } catch (const std::exception& error) {
        qDebug() << "Watching the view mode failed:" << error.what();
        return {};
    }
}
