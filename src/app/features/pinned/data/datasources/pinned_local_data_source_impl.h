#pragma once

#include <memory>

#include "boxstore/box.h"
#include "core/storage/stored_record_list.h"
#include "features/pinned/data/datasources/pinned_local_data_source.h"

class PinnedLocalDataSourceImpl : public PinnedLocalDataSource {
public:
    // `box` is the open `pinned_documents` box (registry instance "pinned_box"); `exists` looks
    // for a pinned file, on a worker thread.
    explicit PinnedLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box,
                                       FileExistsTest exists = &FilePathCodec::exists);

    QCoro::Task<QList<PinnedModel>> getPinnedDocuments() override;
    QList<PinnedModel> storedPinnedDocuments() const override;
    bool isPinned(const QString& key) const override;
    void addPinnedDocument(const PinnedModel& model) override;
    void removePinnedDocument(const QString& key) override;
    void clearPinnedDocuments() override;

private:
    StoredRecordList<PinnedModel> m_records;
};
