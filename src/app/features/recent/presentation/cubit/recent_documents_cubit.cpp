#include "features/recent/presentation/cubit/recent_documents_cubit.h"

#include "core/utils/optional_analytics.h"
#include "features/documents/presentation/cubit/collection_list_updates.h"

RecentDocumentsCubit::RecentDocumentsCubit(std::shared_ptr<AddRecentUseCase> addRecent,
                                           std::shared_ptr<ClearRecentsUseCase> clearRecents,
                                           std::shared_ptr<GetRecentsUseCase> getRecents,
                                           std::shared_ptr<boxstore::Box> settings)
    : Cubit(RecentDocumentsState{}),
      m_addRecent(std::move(addRecent)),
      m_clearRecents(std::move(clearRecents)),
      m_getRecents(std::move(getRecents)),
      m_viewMode(std::move(settings)),
      m_analytics(analyticsIfRegistered()) {
    emit(state().copyWith({.viewMode = m_viewMode.read()}));
    m_viewModeWatch = m_viewMode.watch([this](ViewMode mode) {
        if (!isClosed() && mode != state().viewMode) {
            emit(state().copyWith({.viewMode = mode}));
        }
    });
}

void RecentDocumentsCubit::loadRecents() {
    emit(state().copyWith({.isLoading = true, .viewMode = m_viewMode.read()}));
    try {
        QList<RecentDocumentEntity> recents = m_getRecents->call();
        emit(state().copyWith({.isLoading = false, .recentDocuments = std::move(recents)}));
    } catch (const std::exception& error) {
        emit(state().copyWith({.isLoading = false, .error = failureText(error)}));
    }
}

void RecentDocumentsCubit::addRecent(const DocumentEntity& document) {
    try {
        m_addRecent->call(document);
    } catch (const std::exception& error) {
        emit(state().copyWith({.error = failureText(error)}));
        return;
    }
    if (m_analytics) {
        m_analytics->trackRecentAdded(documentTypeName(document.type));
    }
    loadRecents();
}

void RecentDocumentsCubit::clearRecents() {
    const int count = static_cast<int>(state().recentDocuments.size());
    emit(state().copyWith({.isLoading = true}));
    try {
        m_clearRecents->call();
    } catch (const std::exception& error) {
        emit(state().copyWith({.isLoading = false, .error = failureText(error)}));
        return;
    }
    if (m_analytics) {
        m_analytics->trackRecentsCleared(count);
    }
    emit(state().copyWith({.isLoading = false, .recentDocuments = QList<RecentDocumentEntity>()}));
}

void RecentDocumentsCubit::toggleViewMode() {
    const ViewMode next = toggledViewMode(state().viewMode);
    m_viewMode.write(next);
    if (m_analytics) {
        m_analytics->trackViewModeChanged(viewModeName(next), QStringLiteral("recent"));
    }
    emit(state().copyWith({.viewMode = next}));
}

void RecentDocumentsCubit::onDocumentDeleted(const QString& documentId) {
    emit(state().copyWith({.recentDocuments = CollectionListUpdates::withoutDocument(
                               state().recentDocuments, documentId)}));
}

void RecentDocumentsCubit::onDocumentRenamed(const DocumentEntity& old,
                                             const DocumentEntity& renamed) {
    emit(state().copyWith({.recentDocuments = CollectionListUpdates::withRenamedDocument(
                               state().recentDocuments, old, renamed)}));
}

void RecentDocumentsCubit::close() {
    m_viewModeWatch.cancel();
    Cubit::close();
}
