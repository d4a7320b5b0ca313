#pragma once

#include <QList>
#include <QString>

#include "core/documents/document_entity.h"

// In-memory updates of a collection's shown entries (recent, bookmarks) after a file operation;
// the stored records are updated by the document repository. `Entry` has a `document` member.
class CollectionListUpdates {
public:
    // Without the entries whose document id or path is `documentId`.
    template <typename Entry>
    static QList<Entry> withoutDocument(const QList<Entry>& entries, const QString& documentId) {
        QList<Entry> kept;
        for (const Entry& entry : entries) {
            if (entry.document.id != documentId && entry.document.path != documentId) {
                kept.append(entry);
            }
        }
        return kept;
    }

    // Entries whose document id or path is the old one's hold the renamed document instead,
    // keeping their time and place.
    template <typename Entry>
    static QList<Entry> withRenamedDocument(const QList<Entry>& entries, const DocumentEntity& old,
                                            const DocumentEntity& renamed) {
        QList<Entry> updated = entries;
        for (Entry& entry : updated) {
            if (entry.document.id == old.id || entry.document.path == old.path) {
                entry.document = renamed;
            }
        }
        return updated;
    }
};
