#include "features/notes/presentation/cubit/notes_state.h"

NotesState NotesState::copyWith(Changes changes) const {
    NotesState next;
    next.isLoading = changes.isLoading.value_or(isLoading);
    next.categories = changes.categories ? std::move(*changes.categories) : categories;
    next.notes = changes.notes ? std::move(*changes.notes) : notes;
    next.hasNotes = changes.hasNotes.value_or(hasNotes);
    next.selectedCategory =
        changes.selectedCategory ? std::move(changes.selectedCategory) : selectedCategory;
    if (!changes.clearError) {
        next.error = changes.error ? std::move(changes.error) : error;
    }
    next.actionMessage = changes.actionMessage ? std::move(changes.actionMessage) : actionMessage;
    return next;
}
