#pragma once

#include "core/documents/marked_document_collection.h"
#include "features/pinned/data/datasources/pinned_local_data_source.h"

struct PinnedCollectionTraits {
    using Source = PinnedLocalDataSource;
    static constexpr const char* kName = "pinned documents";
    static bool isMarked(Source& source, const QString& key) { return source.isPinned(key); }
    static auto records(Source& source) { return source.storedPinnedDocuments(); }
    static QDateTime markedAt(const PinnedModel& record) { return record.pinnedAt; }
    static void remove(Source& source, const QString& key) { source.removePinnedDocument(key); }
    static void add(Source& source, const DocumentEntity& document, const QDateTime& at) {
        source.addPinnedDocument(PinnedModel(document, at));
    }
};

// The pins' part in a rename or delete: a renamed document stays pinned from the same time.
using PinnedDocumentCollection = MarkedDocumentCollection<PinnedCollectionTraits>;
