#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "boxstore/box.h"
#include "core/bloc/stored_list_cubit.h"
#include "core/storage/documents_view_mode_setting.h"
#include "features/pinned/domain/usecases/get_pinned_documents_use_case.h"
#include "features/pinned/domain/usecases/remove_all_pinned_use_case.h"
#include "features/pinned/domain/usecases/toggle_pin_use_case.h"
#include "features/pinned/presentation/cubit/pinned_documents_state.h"

struct PinnedListTraits {
    using State = PinnedDocumentsState;
    using Entry = PinnedEntity;
    using ViewModeSetting = DocumentsViewModeSetting;
    static constexpr auto kEntries = &PinnedDocumentsState::pinnedDocuments;
    static constexpr auto kEntriesChange = &PinnedDocumentsState::Changes::pinnedDocuments;
    static ViewMode toggled(ViewMode mode) { return toggledViewMode(mode); }
    static QString name(ViewMode mode) { return viewModeName(mode); }
};

// The pinned documents, shared by every screen for the whole run. Failures become the state's
// error. The returned tasks end when the state shows the outcome; nobody has to wait for them.
// UI thread.
class PinnedDocumentsCubit : public StoredListCubit<PinnedListTraits> {
public:
    PinnedDocumentsCubit(std::shared_ptr<GetPinnedDocumentsUseCase> getPinnedDocuments,
                         std::shared_ptr<RemoveAllPinnedUseCase> removeAllPinned,
                         std::shared_ptr<boxstore::Box> settings,
                         std::shared_ptr<TogglePinUseCase> togglePin);

    QCoro::Task<void> loadPinnedDocuments();
    // Pins or unpins the entity's document (callers stamp the current time), then reloads.
    QCoro::Task<void> togglePin(PinnedEntity entity);
    QCoro::Task<void> removeAllPinned();

private:
    std::shared_ptr<GetPinnedDocumentsUseCase> m_getPinnedDocuments;
    std::shared_ptr<RemoveAllPinnedUseCase> m_removeAllPinned;
    std::shared_ptr<TogglePinUseCase> m_togglePin;
};
