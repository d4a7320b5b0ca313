#pragma once

#include <QList>

#include <qcoro/qcorotask.h>

#include "features/pinned/domain/entities/pinned_entity.h"

// The documents the user pinned. UI thread. Store failures are thrown.
class PinnedRepository {
public:
    virtual ~PinnedRepository() = default;

    // Pinned web documents always, files only if they exist (the records of the others are
    // deleted); newest first. The files are looked for on a worker thread.
    virtual QCoro::Task<QList<PinnedEntity>> getPinnedDocuments() = 0;
    // Unpins the entity's document if it is pinned, else stores the entity.
    virtual void togglePin(const PinnedEntity& entity) = 0;
    virtual void removeAllPinned() = 0;
};
