#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "boxstore/box.h"
#include "core/bloc/stored_list_cubit.h"
#include "features/bookmarks/domain/usecases/get_bookmarks_use_case.h"
#include "features/bookmarks/domain/usecases/remove_all_bookmarks_use_case.h"
#include "features/bookmarks/domain/usecases/toggle_bookmark_use_case.h"
#include "features/bookmarks/presentation/cubit/bookmarks_state.h"
#include "core/storage/documents_view_mode_setting.h"

struct BookmarksListTraits {
    using State = BookmarksState;
    using Entry = BookmarkEntity;
    using ViewModeSetting = DocumentsViewModeSetting;
    static constexpr auto kEntries = &BookmarksState::bookmarks;
    static constexpr auto kEntriesChange = &BookmarksState::Changes::bookmarks;
    static ViewMode toggled(ViewMode mode) { return toggledViewMode(mode); }
    static QString name(ViewMode mode) { return viewModeName(mode); }
};

// The bookmarks, shared by every screen for the whole run. Failures become the state's error.
// The returned tasks end when the state shows the outcome; nobody has to wait for them.
// UI thread.
class BookmarksCubit : public StoredListCubit<BookmarksListTraits> {
public:
    BookmarksCubit(std::shared_ptr<GetBookmarksUseCase> getBookmarks,
                   std::shared_ptr<RemoveAllBookmarksUseCase> removeAllBookmarks,
                   std::shared_ptr<boxstore::Box> settings,
                   std::shared_ptr<ToggleBookmarkUseCase> toggleBookmark);

    // Re-reads the view mode and the list (bookmarks of vanished files are dropped).
    QCoro::Task<void> loadBookmarks();
    // Sets or removes the bookmark of the entity's document (callers stamp the current time),
    // then reloads.
    QCoro::Task<void> toggleBookmark(BookmarkEntity entity);
    QCoro::Task<void> removeAllBookmarks();

private:
    std::shared_ptr<GetBookmarksUseCase> m_getBookmarks;
    std::shared_ptr<RemoveAllBookmarksUseCase> m_removeAllBookmarks;
    std::shared_ptr<ToggleBookmarkUseCase> m_toggleBookmark;
};
