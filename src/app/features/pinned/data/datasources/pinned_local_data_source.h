#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "features/pinned/data/models/pinned_model.h"

// The pinned documents kept in the `pinned_documents` box, keyed by document id. UI thread;
// only the file tests of getPinnedDocuments run elsewhere. Write failures throw
// boxstore::BoxStoreError.
class PinnedLocalDataSource {
public:
    virtual ~PinnedLocalDataSource() = default;

    // Readable records newest `pinnedAt` first: those whose path begins with "http://" or
    // "https://" always, the others only when their file exists. Records of missing files are
    // deleted from the box; unreadable records are skipped and left. The files are looked for on
    // a worker thread.
    virtual QCoro::Task<QList<PinnedModel>> getPinnedDocuments() = 0;
    // Every readable record, newest first, without looking at the files.
    virtual QList<PinnedModel> storedPinnedDocuments() const = 0;
    virtual bool isPinned(const QString& key) const = 0;
    virtual void addPinnedDocument(const PinnedModel& model) = 0;
    virtual void removePinnedDocument(const QString& key) = 0;
    virtual void clearPinnedDocuments() = 0;
};
