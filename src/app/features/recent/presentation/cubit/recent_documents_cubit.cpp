#include "features/recent/presentation/cubit/recent_documents_cubit.h"


RecentDocumentsCubit::RecentDocumentsCubit(std::shared_ptr<AddRecentUseCase> addRecent,
                                           std::shared_ptr<ClearRecentsUseCase> clearRecents,
                                           std::shared_ptr<GetRecentsUseCase> getRecents,
                                           std::shared_ptr<boxstore::Box> settings)
    : StoredListCubit(DocumentsViewModeSetting(std::move(settings)), QStringLiteral("recent")),
      m_addRecent(std::move(addRecent)),
      m_clearRecents(std::move(clearRecents)),
      m_getRecents(std::move(getRecents)) {}

QCoro::Task<void> RecentDocumentsCubit::loadRecents() {
    return load([useCase = m_getRecents] { return useCase->call(); });
}

QCoro::Task<void> RecentDocumentsCubit::addRecent(DocumentEntity document) {
    try {
        m_addRecent->call(document);
    } catch (const std::exception& error) {
        showError(error);
        co_return;
    }
    if (analytics()) {
        analytics()->trackRecentAdded(documentTypeName(document.type));
    }
    co_await loadRecents();
}

void RecentDocumentsCubit::clearRecents() {
    const int count = static_cast<int>(entries().size());
    emit(state().copyWith({.isLoading = true}));
    try {
        m_clearRecents->call();
    } catch (const std::exception& error) {
        emit(state().copyWith({.isLoading = false, .error = failureText(error)}));
        return;
    }
    if (analytics()) {
        analytics()->trackRecentsCleared(count);
    }
    emit(state().copyWith({.isLoading = false, .recentDocuments = QList<RecentDocumentEntity>()}));
}


