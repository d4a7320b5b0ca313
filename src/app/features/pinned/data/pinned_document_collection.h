#pragma once

#include <memory>

#include "core/documents/document_collection.h"
#include "features/pinned/data/datasources/pinned_local_data_source.h"

// The pins' part in a rename or delete: a renamed document stays pinned from the same time.
class PinnedDocumentCollection : public DocumentCollection {
public:
    explicit PinnedDocumentCollection(std::shared_ptr<PinnedLocalDataSource> pinned);

    QString name() const override;
    RenameStep prepareRename(const OldKeys& old) override;
    void forget(const QStringList& keys) override;

private:
    std::shared_ptr<PinnedLocalDataSource> m_pinned;
};
