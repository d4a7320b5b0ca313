#pragma once

#include <QList>
#include <QString>

#include "features/recent/data/models/recent_document_model.h"

// The recent documents kept in the `recent_documents` box, keyed by document id. Synchronous;
// call from the UI thread. Write failures throw boxstore::BoxStoreError.
class RecentLocalDataSource {
public:
    static constexpr int kMaxRecentDocuments = 50;

    virtual ~RecentLocalDataSource() = default;

    // Every readable record, newest `lastOpenedAt` first. Unreadable records are skipped and
    // left in the box; records of missing files are returned too.
    virtual QList<RecentDocumentModel> getRecentDocuments() const = 0;
    // Stores the record under its document's id, replacing any record there, then keeps only the
    // 50 most recently opened readable records.
    virtual void addRecentDocument(const RecentDocumentModel& model) = 0;
    // Removes the record of the document id `key`, if any.
    virtual void removeRecentDocument(const QString& key) = 0;
    virtual void clearRecentDocuments() = 0;
};
