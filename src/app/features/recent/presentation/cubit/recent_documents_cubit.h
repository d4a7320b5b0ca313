#pragma once

#include <memory>

#include "boxstore/box.h"
#include "core/bloc/cubit.h"
#include "features/documents/data/datasources/documents_view_mode_setting.h"
#include "features/recent/domain/usecases/add_recent_use_case.h"
#include "features/recent/domain/usecases/clear_recents_use_case.h"
#include "features/recent/domain/usecases/get_recents_use_case.h"
#include "features/recent/presentation/cubit/recent_documents_state.h"

class AnalyticsService;

// The recent list, shared by every screen for the whole run. Failures become the state's error.
// UI thread.
class RecentDocumentsCubit : public Cubit<RecentDocumentsState> {
public:
    RecentDocumentsCubit(std::shared_ptr<AddRecentUseCase> addRecent,
                         std::shared_ptr<ClearRecentsUseCase> clearRecents,
                         std::shared_ptr<GetRecentsUseCase> getRecents,
                         std::shared_ptr<boxstore::Box> settings);

    // Re-reads the view mode and the list (entries of vanished files are dropped).
    void loadRecents();
    // Records the document as opened now, then reloads.
    void addRecent(const DocumentEntity& document);
    void clearRecents();
    // Switches list and grid for all four document lists.
    void toggleViewMode();
    // After a deletion: drops the shown entries of that document (by id or path).
    void onDocumentDeleted(const QString& documentId);
    // After a rename: the shown entries of the old document hold the new one, in place.
    void onDocumentRenamed(const DocumentEntity& old, const DocumentEntity& renamed);
    // Stops following the view mode, then closes.
    void close() override;

private:
    std::shared_ptr<AddRecentUseCase> m_addRecent;
    std::shared_ptr<ClearRecentsUseCase> m_clearRecents;
    std::shared_ptr<GetRecentsUseCase> m_getRecents;
    DocumentsViewModeSetting m_viewMode;
    std::shared_ptr<AnalyticsService> m_analytics;
    Subscription m_viewModeWatch;
};
