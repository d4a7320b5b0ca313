#pragma once

#include <memory>

#include "boxstore/box.h"
#include "core/bloc/cubit.h"
#include "features/bookmarks/domain/usecases/get_bookmarks_use_case.h"
#include "features/bookmarks/domain/usecases/remove_all_bookmarks_use_case.h"
#include "features/bookmarks/domain/usecases/toggle_bookmark_use_case.h"
#include "features/bookmarks/presentation/cubit/bookmarks_state.h"
#include "features/documents/data/datasources/documents_view_mode_setting.h"

class AnalyticsService;

// The bookmarks, shared by every screen for the whole run. Failures become the state's error.
// UI thread.
class BookmarksCubit : public Cubit<BookmarksState> {
public:
    BookmarksCubit(std::shared_ptr<GetBookmarksUseCase> getBookmarks,
                   std::shared_ptr<RemoveAllBookmarksUseCase> removeAllBookmarks,
                   std::shared_ptr<boxstore::Box> settings,
                   std::shared_ptr<ToggleBookmarkUseCase> toggleBookmark);

    // Re-reads the view mode and the list (bookmarks of vanished files are dropped).
    void loadBookmarks();
    // Sets or removes the bookmark of the entity's document (callers stamp the current time),
    // then reloads.
    void toggleBookmark(const BookmarkEntity& entity);
    void removeAllBookmarks();
    void toggleViewMode();
    // After a deletion: drops the shown entries of that document (by id or path).
    void onDocumentDeleted(const QString& documentId);
    // After a rename: the shown entries of the old document hold the new one, in place.
    void onDocumentRenamed(const DocumentEntity& old, const DocumentEntity& renamed);
    void close() override;

private:
    std::shared_ptr<GetBookmarksUseCase> m_getBookmarks;
    std::shared_ptr<RemoveAllBookmarksUseCase> m_removeAllBookmarks;
    std::shared_ptr<ToggleBookmarkUseCase> m_toggleBookmark;
    DocumentsViewModeSetting m_viewMode;
    std::shared_ptr<AnalyticsService> m_analytics;
    Subscription m_viewModeWatch;
};
