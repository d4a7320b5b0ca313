#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "boxstore/box.h"
#include "core/bloc/stored_list_cubit.h"
#include "core/storage/documents_view_mode_setting.h"
#include "features/recent/domain/usecases/add_recent_use_case.h"
#include "features/recent/domain/usecases/clear_recents_use_case.h"
#include "features/recent/domain/usecases/get_recents_use_case.h"
#include "features/recent/presentation/cubit/recent_documents_state.h"

struct RecentListTraits {
    using State = RecentDocumentsState;
    using Entry = RecentDocumentEntity;
    using ViewModeSetting = DocumentsViewModeSetting;
    static constexpr auto kEntries = &RecentDocumentsState::recentDocuments;
    static constexpr auto kEntriesChange = &RecentDocumentsState::Changes::recentDocuments;
    static ViewMode toggled(ViewMode mode) { return toggledViewMode(mode); }
    static QString name(ViewMode mode) { return viewModeName(mode); }
};

// The recent list, shared by every screen for the whole run. Failures become the state's error.
// The returned tasks end when the state shows the outcome; nobody has to wait for them.
// UI thread.
class RecentDocumentsCubit : public StoredListCubit<RecentListTraits> {
public:
    RecentDocumentsCubit(std::shared_ptr<AddRecentUseCase> addRecent,
                         std::shared_ptr<ClearRecentsUseCase> clearRecents,
                         std::shared_ptr<GetRecentsUseCase> getRecents,
                         std::shared_ptr<boxstore::Box> settings);

    // Re-reads the view mode and the list (entries of vanished files are dropped).
    QCoro::Task<void> loadRecents();
    // Records the document as opened now, then reloads.
    QCoro::Task<void> addRecent(DocumentEntity document);
    void clearRecents();

private:
    std::shared_ptr<AddRecentUseCase> m_addRecent;
    std::shared_ptr<ClearRecentsUseCase> m_clearRecents;
    std::shared_ptr<GetRecentsUseCase> m_getRecents;
};
