#pragma once

#include <QList>

#include <qcoro/qcorotask.h>

#include "features/recent/domain/entities/recent_document_entity.h"

// The documents the user opened, newest first, at most 50. UI thread. Store failures are
// thrown.
class RecentRepository {
public:
    virtual ~RecentRepository() = default;

    // Entries whose file exists, newest first; the records of the others are deleted. The files
    // are looked for on a worker thread.
    virtual QCoro::Task<QList<RecentDocumentEntity>> getRecents() = 0;
    // Stores the document as opened now, replacing its earlier entry.
    virtual void addRecent(const DocumentEntity& document) = 0;
    virtual void clearRecents() = 0;
};
