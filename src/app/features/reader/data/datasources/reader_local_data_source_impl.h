#pragma once

#include <memory>

#include "boxstore/box.h"
#include "features/reader/data/datasources/reader_local_data_source.h"

class ReaderLocalDataSourceImpl : public ReaderLocalDataSource {
public:
    // `box` is the open `reader_state` box (registry instance "reader_state_box").
    explicit ReaderLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box);

    int getLastReadPage(const QString& documentId) const override;
    void saveLastReadPage(const QString& documentId, int page) override;

private:
    std::shared_ptr<boxstore::Box> m_box;
};
