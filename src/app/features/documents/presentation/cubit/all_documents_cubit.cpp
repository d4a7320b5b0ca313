#include "features/documents/presentation/cubit/all_documents_cubit.h"

#include "core/dependency_injection/service_registry.h"
#include "core/documents/library_content_search.h"
#include "core/utils/document_list_utils.h"
#include "core/utils/optional_analytics.h"

AllDocumentsCubit::AllDocumentsCubit(std::shared_ptr<ScanDocumentsUseCase> scanDocuments,
                                     std::shared_ptr<boxstore::Box> settings)
    : Cubit(AllDocumentsState{}),
      m_scanDocuments(std::move(scanDocuments)),
      m_viewMode(std::move(settings)),
      m_analytics(analyticsIfRegistered()) {
    emit(state().copyWith({.viewMode = m_viewMode.read()}));
    m_viewModeWatch = m_viewMode.watch([this](ViewMode mode) {
        if (!isClosed() && mode != state().viewMode) {
            emit(state().copyWith({.viewMode = mode}));
        }
    });
}

AllDocumentsCubit::~AllDocumentsCubit() = default;

OrderedDocuments AllDocumentsCubit::displayed(const QList<DocumentEntity>& all,
                                              SortType sortType,
                                              std::optional<DocumentType> filter,
                                              const QString& query) {
    if (!m_sorted || m_sorted->sortType != sortType || !m_sorted->source.isSharedWith(all) ||
        m_sorted->source.size() != all.size()) {
        m_sorted = SortedDocuments{all, sortType, DocumentListUtils::sortDocuments(all, sortType)};
    }
    return DocumentListUtils::searchDocuments(
        DocumentListUtils::filterByType(m_sorted->sorted, filter), query);
}

void AllDocumentsCubit::emitDocuments(QList<DocumentEntity> all) {
    const AllDocumentsState& current = state();
    OrderedDocuments shown =
        displayed(all, current.currentSort, current.selectedFilter, current.searchQuery);
    emit(
        current.copyWith({.allDocuments = std::move(all), .displayedDocuments = std::move(shown)}));
}

QCoro::Task<void> AllDocumentsCubit::loadDocuments() {
    const std::weak_ptr<bool> alive = m_alive;
    emit(state().copyWith({.isLoading = true}));
    std::optional<QList<DocumentEntity>> documents;
    QString failure;
    try {
        documents = co_await m_scanDocuments->call();
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (alive.expired()) {
        co_return;
    }
    if (!documents) {
        emit(state().copyWith({.isLoading = false, .error = failure}));
        co_return;
    }
    if (m_analytics) {
        m_analytics->trackDocumentsScanned(static_cast<int>(documents->size()));
    }
    // The text index follows the library as scanned.
    if (auto index = sl.isRegistered<LibraryContentSearch>() ? sl.get<LibraryContentSearch>() : nullptr) {
        index->updateLibrary(*documents);
    }
    const AllDocumentsState& current = state();
    OrderedDocuments shown =
        displayed(*documents, current.currentSort, current.selectedFilter, current.searchQuery);
    emit(current.copyWith({.isLoading = false,
                           .allDocuments = std::move(*documents),
                           .displayedDocuments = std::move(shown)}));
}

void AllDocumentsCubit::filterByType(std::optional<DocumentType> type) {
    const AllDocumentsState& current = state();
    if (type == current.selectedFilter) {
        return;
    }
    OrderedDocuments shown =
        displayed(current.allDocuments, current.currentSort, type, current.searchQuery);
    if (m_analytics) {
        m_analytics->trackDocumentFilterChanged(type ? documentTypeName(*type)
                                                     : QStringLiteral("all"));
    }
    emit(current.copyWith(
        {.displayedDocuments = std::move(shown),
         .selectedFilter = std::optional<std::optional<DocumentType>>(std::in_place, type)}));
}

void AllDocumentsCubit::sortBy(SortType sortType) {
    const AllDocumentsState& current = state();
    if (sortType == current.currentSort) {
        return;
    }
    OrderedDocuments shown =
        displayed(current.allDocuments, sortType, current.selectedFilter, current.searchQuery);
    if (m_analytics) {
        m_analytics->trackDocumentSortChanged(sortTypeName(sortType));
    }
    emit(current.copyWith({.displayedDocuments = std::move(shown), .currentSort = sortType}));
}

void AllDocumentsCubit::toggleSearch() {
    const AllDocumentsState& current = state();
    const bool searching = !current.isSearching;
    const QString query = searching ? current.searchQuery : QString();
    OrderedDocuments shown =
        displayed(current.allDocuments, current.currentSort, current.selectedFilter, query);
    emit(current.copyWith(
        {.displayedDocuments = std::move(shown), .searchQuery = query, .isSearching = searching}));
}

void AllDocumentsCubit::updateSearchQuery(const QString& query) {
    const AllDocumentsState& current = state();
    if (query == current.searchQuery) {
        return;
    }
    OrderedDocuments shown =
        displayed(current.allDocuments, current.currentSort, current.selectedFilter, query);
    if (m_analytics && query.trimmed().size() > 1) {
        m_analytics->trackDocumentSearch(static_cast<int>(shown.size()));
    }
    emit(current.copyWith({.displayedDocuments = std::move(shown), .searchQuery = query}));
}

void AllDocumentsCubit::toggleViewMode() {
    const ViewMode next = toggledViewMode(state().viewMode);
    m_viewMode.write(next);
    if (m_analytics) {
        m_analytics->trackViewModeChanged(viewModeName(next), QStringLiteral("all_documents"));
    }
    emit(state().copyWith({.viewMode = next}));
}

void AllDocumentsCubit::onDocumentDeleted(const QString& documentId) {
    QList<DocumentEntity> all = state().allDocuments;
    all.removeIf([&](const DocumentEntity& document) { return document.id == documentId; });
    emitDocuments(std::move(all));
}

void AllDocumentsCubit::onDocumentRenamed(const DocumentEntity& old,
                                          const DocumentEntity& renamed) {
    QList<DocumentEntity> all = state().allDocuments;
    for (DocumentEntity& document : all) {
        if (document.id == old.id) {
            document = renamed;
        }
    }
    emitDocuments(std::move(all));
}

void AllDocumentsCubit::onDocumentAdded(const DocumentEntity& document) {
    QList<DocumentEntity> all{document};
    for (const DocumentEntity& existing : state().allDocuments) {
        if (existing.id != document.id) {
            all.append(existing);
        }
    }
    emitDocuments(std::move(all));
}

void AllDocumentsCubit::close() {
    m_viewModeWatch.cancel();
    Cubit::close();
}
