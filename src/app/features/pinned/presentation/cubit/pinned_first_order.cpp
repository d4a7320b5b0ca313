#include "features/pinned/presentation/cubit/pinned_first_order.h"

QList<DocumentEntity> PinnedFirstOrder::documents(const QList<DocumentEntity>& documents,
                                                  const PinnedDocumentsState& pinned) {
    return order(documents, pinned, [](const DocumentEntity& document) { return document.id; });
}

QList<RecentDocumentEntity> PinnedFirstOrder::recents(const QList<RecentDocumentEntity>& recents,
                                                      const PinnedDocumentsState& pinned) {
    return order(recents, pinned,
                 [](const RecentDocumentEntity& entry) { return entry.document.id; });
}

QList<BookmarkEntity> PinnedFirstOrder::bookmarks(const QList<BookmarkEntity>& bookmarks,
                                                  const PinnedDocumentsState& pinned) {
    return order(bookmarks, pinned, [](const BookmarkEntity& entry) { return entry.document.id; });
}
