#pragma once

#include <memory>

#include "core/documents/document_collection.h"
#include "features/recent/data/datasources/recent_local_data_source.h"

// The recent list's part in a rename or delete: a renamed document keeps its place (its last
// opening); a record that was never opened is left as it is.
class RecentDocumentCollection : public DocumentCollection {
public:
    explicit RecentDocumentCollection(std::shared_ptr<RecentLocalDataSource> recents);

    QString name() const override;
    RenameStep prepareRename(const OldKeys& old) override;
    void forget(const QStringList& keys) override;

private:
    std::shared_ptr<RecentLocalDataSource> m_recents;
};
