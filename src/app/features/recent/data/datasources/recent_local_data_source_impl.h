#pragma once

#include <memory>

#include "boxstore/box.h"
#include "core/storage/stored_record_list.h"
#include "features/recent/data/datasources/recent_local_data_source.h"

class RecentLocalDataSourceImpl : public RecentLocalDataSource {
public:
    // `box` is the open `recent_documents` box (registry instance "recent_box").
    explicit RecentLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box);

    QList<RecentDocumentModel> getRecentDocuments() const override;
    void addRecentDocument(const RecentDocumentModel& model) override;
    void removeRecentDocument(const QString& key) override;
    void clearRecentDocuments() override;

private:
    StoredRecordList<RecentDocumentModel> m_records;
};
