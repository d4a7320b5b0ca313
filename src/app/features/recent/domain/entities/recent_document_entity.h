#pragma once

#include <QDateTime>

#include "core/documents/document_entity.h"

// A document on the recent list and when it was last opened (local time).
struct RecentDocumentEntity {
    DocumentEntity document;
    QDateTime lastOpenedAt;

    friend bool operator==(const RecentDocumentEntity&, const RecentDocumentEntity&) = default;
};
