#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"

PinnedDocumentsCubit::PinnedDocumentsCubit(
    std::shared_ptr<GetPinnedDocumentsUseCase> getPinnedDocuments,
    std::shared_ptr<RemoveAllPinnedUseCase> removeAllPinned,
    std::shared_ptr<boxstore::Box> settings, std::shared_ptr<TogglePinUseCase> togglePin)
    : StoredListCubit(DocumentsViewModeSetting(std::move(settings)), QStringLiteral("pinned")),
      m_getPinnedDocuments(std::move(getPinnedDocuments)),
      m_removeAllPinned(std::move(removeAllPinned)),
      m_togglePin(std::move(togglePin)) {}

QCoro::Task<void> PinnedDocumentsCubit::loadPinnedDocuments() {
    return load([useCase = m_getPinnedDocuments] { return useCase->call(); });
}

QCoro::Task<void> PinnedDocumentsCubit::togglePin(PinnedEntity entity) {
    const bool wasPinned = state().isPinned(entity.document.id);
    try {
        m_togglePin->call(entity);
    } catch (const std::exception& error) {
        showError(error);
        co_return;
    }
    const auto analytics = this->analytics();
    co_await loadPinnedDocuments();
    if (analytics) {
        analytics->trackPinToggle(documentTypeName(entity.document.type), !wasPinned);
    }
}

QCoro::Task<void> PinnedDocumentsCubit::removeAllPinned() {
    const int count = static_cast<int>(entries().size());
    try {
        m_removeAllPinned->call();
    } catch (const std::exception& error) {
        showError(error);
        co_return;
    }
    const auto analytics = this->analytics();
    co_await loadPinnedDocuments();
    if (analytics) {
        analytics->trackPinnedCleared(count);
    }
}
