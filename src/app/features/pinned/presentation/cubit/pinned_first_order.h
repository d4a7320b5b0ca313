#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "features/bookmarks/domain/entities/bookmark_entity.h"
#include "features/pinned/presentation/cubit/pinned_documents_state.h"
#include "features/recent/domain/entities/recent_document_entity.h"

// The order every document list shows: pinned documents first, then the others, each group in
// its existing order. A document is pinned when the pinned state holds an entry whose document
// id or path is the document's id. Lists rebuild with it whenever the pinned state changes.
class PinnedFirstOrder {
public:
    static QList<DocumentEntity> documents(const QList<DocumentEntity>& documents,
                                           const PinnedDocumentsState& pinned);
    static QList<RecentDocumentEntity> recents(const QList<RecentDocumentEntity>& recents,
                                               const PinnedDocumentsState& pinned);
    static QList<BookmarkEntity> bookmarks(const QList<BookmarkEntity>& bookmarks,
                                           const PinnedDocumentsState& pinned);

private:
    // `idOf` gives an item's document id.
    template <typename Item, typename IdOf>
    static QList<Item> order(const QList<Item>& items, const PinnedDocumentsState& pinned,
                             IdOf idOf) {
        if (pinned.pinnedDocuments.isEmpty()) {
            return items;
        }
        QSet<QString> keys;
        for (const PinnedEntity& entry : pinned.pinnedDocuments) {
            keys.insert(entry.document.id);
            keys.insert(entry.document.path);
        }
        QList<Item> ordered;
        ordered.reserve(items.size());
        QList<Item> others;
        for (const Item& item : items) {
            (keys.contains(idOf(item)) ? ordered : others).append(item);
        }
        ordered.append(others);
        return ordered;
    }
};
