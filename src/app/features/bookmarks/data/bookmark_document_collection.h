#pragma once

#include <memory>

#include "core/documents/document_collection.h"
#include "features/bookmarks/data/datasources/bookmark_local_data_source.h"

// The bookmarks' part in a rename or delete: a renamed document stays bookmarked from the same
// time.
class BookmarkDocumentCollection : public DocumentCollection {
public:
    explicit BookmarkDocumentCollection(std::shared_ptr<BookmarkLocalDataSource> bookmarks);

    QString name() const override;
    RenameStep prepareRename(const OldKeys& old) override;
    void forget(const QStringList& keys) override;

private:
    std::shared_ptr<BookmarkLocalDataSource> m_bookmarks;
};
