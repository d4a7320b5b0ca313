#include "features/default_reader/data/datasources/default_reader_local_data_source_impl.h"

#include "core/storage/settings_keys.h"

DefaultReaderLocalDataSourceImpl::DefaultReaderLocalDataSourceImpl(
    std::shared_ptr<boxstore::Box> settingsBox)
    : m_box(std::move(settingsBox)) {}

void DefaultReaderLocalDataSourceImpl::setHasCompletedSetup() {
    m_box->put(SettingsKeys::kHasCompletedDefaultReaderSetup, true);
}
