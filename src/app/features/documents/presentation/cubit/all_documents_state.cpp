#include "features/documents/presentation/cubit/all_documents_state.h"

AllDocumentsState AllDocumentsState::copyWith(Changes changes) const {
    AllDocumentsState next;
    next.isLoading = changes.isLoading.value_or(isLoading);
    next.error = std::move(changes.error);
    next.allDocuments = changes.allDocuments ? std::move(*changes.allDocuments) : allDocuments;
    next.displayedDocuments =
        changes.displayedDocuments ? std::move(*changes.displayedDocuments) : displayedDocuments;
    next.selectedFilter = changes.selectedFilter.value_or(selectedFilter);
    next.currentSort = changes.currentSort.value_or(currentSort);
    next.searchQuery = changes.searchQuery ? std::move(*changes.searchQuery) : searchQuery;
    next.isSearching = changes.isSearching.value_or(isSearching);
    next.viewMode = changes.viewMode.value_or(viewMode);
    return next;
}
