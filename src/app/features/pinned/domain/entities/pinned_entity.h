#pragma once

#include <QDateTime>

#include "core/documents/document_entity.h"

// A pinned document and when it was pinned (local time).
struct PinnedEntity {
    DocumentEntity document;
    QDateTime pinnedAt;

    friend bool operator==(const PinnedEntity&, const PinnedEntity&) = default;
};
