#pragma once

#include <memory>

#include "boxstore/box.h"
#include "features/pinned/data/datasources/pinned_local_data_source.h"

class PinnedLocalDataSourceImpl : public PinnedLocalDataSource {
public:
    // `box` is the open `pinned_documents` box (registry instance "pinned_box").
    explicit PinnedLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box);

    QList<PinnedModel> getPinnedDocuments() override;
    bool isPinned(const QString& key) const override;
    void addPinnedDocument(const PinnedModel& model) override;
    void removePinnedDocument(const QString& key) override;
    void clearPinnedDocuments() override;

private:
    std::shared_ptr<boxstore::Box> m_box;
};
