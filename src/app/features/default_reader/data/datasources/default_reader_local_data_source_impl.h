#pragma once

#include <memory>

#include "boxstore/box.h"
#include "features/default_reader/data/datasources/default_reader_local_data_source.h"

class DefaultReaderLocalDataSourceImpl : public DefaultReaderLocalDataSource {
public:
    // `settingsBox` is the open `settings` box (registered without an instance name).
    explicit DefaultReaderLocalDataSourceImpl(std::shared_ptr<boxstore::Box> settingsBox);

    void setHasCompletedSetup() override;

private:
    std::shared_ptr<boxstore::Box> m_box;
};
