#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"

#include "core/utils/optional_analytics.h"

PinnedDocumentsCubit::PinnedDocumentsCubit(
    std::shared_ptr<GetPinnedDocumentsUseCase> getPinnedDocuments,
    std::shared_ptr<RemoveAllPinnedUseCase> removeAllPinned,
    std::shared_ptr<boxstore::Box> settings, std::shared_ptr<TogglePinUseCase> togglePin)
    : Cubit(PinnedDocumentsState{}),
      m_getPinnedDocuments(std::move(getPinnedDocuments)),
      m_removeAllPinned(std::move(removeAllPinned)),
      m_togglePin(std::move(togglePin)),
      m_viewMode(std::move(settings)),
      m_analytics(analyticsIfRegistered()) {
    emit(state().copyWith({.viewMode = m_viewMode.read()}));
    m_viewModeWatch = m_viewMode.watch([this](ViewMode mode) {
        if (!isClosed() && mode != state().viewMode) {
            emit(state().copyWith({.viewMode = mode}));
        }
    });
}

void PinnedDocumentsCubit::loadPinnedDocuments() {
    emit(state().copyWith({.isLoading = true, .viewMode = m_viewMode.read()}));
    try {
        QList<PinnedEntity> pinned = m_getPinnedDocuments->call();
        emit(state().copyWith({.pinnedDocuments = std::move(pinned), .isLoading = false}));
    } catch (const std::exception& error) {
        emit(state().copyWith({.isLoading = false, .error = failureText(error)}));
    }
}

void PinnedDocumentsCubit::togglePin(const PinnedEntity& entity) {
    const bool wasPinned = state().isPinned(entity.document.id);
    try {
        m_togglePin->call(entity);
    } catch (const std::exception& error) {
        emit(state().copyWith({.error = failureText(error)}));
        return;
    }
    loadPinnedDocuments();
    if (m_analytics) {
        m_analytics->trackPinToggle(documentTypeName(entity.document.type), !wasPinned);
    }
}

void PinnedDocumentsCubit::removeAllPinned() {
    const int count = static_cast<int>(state().pinnedDocuments.size());
    try {
        m_removeAllPinned->call();
    } catch (const std::exception& error) {
        emit(state().copyWith({.error = failureText(error)}));
        return;
    }
    loadPinnedDocuments();
    if (m_analytics) {
        m_analytics->trackPinnedCleared(count);
    }
}

void PinnedDocumentsCubit::toggleViewMode() {
    const ViewMode next = toggledViewMode(state().viewMode);
    m_viewMode.write(next);
    if (m_analytics) {
        m_analytics->trackViewModeChanged(viewModeName(next), QStringLiteral("pinned"));
    }
    emit(state().copyWith({.viewMode = next}));
}

void PinnedDocumentsCubit::close() {
    m_viewModeWatch.cancel();
    Cubit::close();
}
