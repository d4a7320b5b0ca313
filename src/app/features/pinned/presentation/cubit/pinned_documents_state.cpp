#include "features/pinned/presentation/cubit/pinned_documents_state.h"

#include <algorithm>

PinnedDocumentsState PinnedDocumentsState::copyWith(Changes changes) const {
    PinnedDocumentsState next;
    next.pinnedDocuments =
        changes.pinnedDocuments ? std::move(*changes.pinnedDocuments) : pinnedDocuments;
    next.isLoading = changes.isLoading.value_or(isLoading);
    next.viewMode = changes.viewMode.value_or(viewMode);
    next.error = std::move(changes.error);
    return next;
}

bool PinnedDocumentsState::isPinned(const QString& idOrPath) const {
    return std::any_of(pinnedDocuments.begin(), pinnedDocuments.end(),
                       [&](const PinnedEntity& entry) {
                           return entry.document.id == idOrPath || entry.document.path == idOrPath;
                       });
}

QSet<QString> PinnedDocumentsState::pinnedKeys() const {
    QSet<QString> keys;
    for (const PinnedEntity& entry : pinnedDocuments) {
        keys.insert(entry.document.id);
        keys.insert(entry.document.path);
    }
    return keys;
}
