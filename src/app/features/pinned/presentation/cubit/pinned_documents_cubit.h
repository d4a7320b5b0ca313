#pragma once

#include <memory>

#include "boxstore/box.h"
#include "core/bloc/cubit.h"
#include "features/documents/data/datasources/documents_view_mode_setting.h"
#include "features/pinned/domain/usecases/get_pinned_documents_use_case.h"
#include "features/pinned/domain/usecases/remove_all_pinned_use_case.h"
#include "features/pinned/domain/usecases/toggle_pin_use_case.h"
#include "features/pinned/presentation/cubit/pinned_documents_state.h"

class AnalyticsService;

// The pinned documents, shared by every screen for the whole run. Renames and deletions reach
// it at its next load (the repository moves the stored records). Failures become the state's
// error. UI thread.
class PinnedDocumentsCubit : public Cubit<PinnedDocumentsState> {
public:
    PinnedDocumentsCubit(std::shared_ptr<GetPinnedDocumentsUseCase> getPinnedDocuments,
                         std::shared_ptr<RemoveAllPinnedUseCase> removeAllPinned,
                         std::shared_ptr<boxstore::Box> settings,
                         std::shared_ptr<TogglePinUseCase> togglePin);

    void loadPinnedDocuments();
    // Pins or unpins the entity's document (callers stamp the current time), then reloads.
    void togglePin(const PinnedEntity& entity);
    void removeAllPinned();
    void toggleViewMode();
    void close() override;

private:
    std::shared_ptr<GetPinnedDocumentsUseCase> m_getPinnedDocuments;
    std::shared_ptr<RemoveAllPinnedUseCase> m_removeAllPinned;
    std::shared_ptr<TogglePinUseCase> m_togglePin;
    DocumentsViewModeSetting m_viewMode;
    std::shared_ptr<AnalyticsService> m_analytics;
    Subscription m_viewModeWatch;
};
