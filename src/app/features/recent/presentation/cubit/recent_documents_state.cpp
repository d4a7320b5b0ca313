#include "features/recent/presentation/cubit/recent_documents_state.h"

RecentDocumentsState RecentDocumentsState::copyWith(Changes changes) const {
    RecentDocumentsState next;
    next.isLoading = changes.isLoading.value_or(isLoading);
    next.recentDocuments =
        changes.recentDocuments ? std::move(*changes.recentDocuments) : recentDocuments;
    next.viewMode = changes.viewMode.value_or(viewMode);
    next.error = std::move(changes.error);
    return next;
}
