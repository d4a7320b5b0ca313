#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "boxstore/box.h"
#include "core/bloc/cubit.h"
#include "core/storage/documents_view_mode_setting.h"
#include "features/documents/domain/usecases/scan_documents_use_case.h"
#include "features/documents/presentation/cubit/all_documents_state.h"

class AnalyticsService;

// Every document found on disk, with the filter, order, search and view of the all-documents
// screen. One instance for the whole run; the document dialogs tell it about renames, copies
// and deletions. Every operation recomputes `displayedDocuments` from the values it is about to
// set. UI thread.
class AllDocumentsCubit : public Cubit<AllDocumentsState> {
public:
    AllDocumentsCubit(std::shared_ptr<ScanDocumentsUseCase> scanDocuments,
                      std::shared_ptr<boxstore::Box> settings);
    ~AllDocumentsCubit() override;

    // Scans the disk. A failure keeps the lists as they are and sets the error. Two loads may
    // overlap; each emits its own result, so the later one to finish wins.
    QCoro::Task<void> loadDocuments();
    // None shows all types.
    void filterByType(std::optional<DocumentType> type);
    void sortBy(SortType sortType);
    // Shows or hides the search field; hiding it clears the query.
    void toggleSearch();
    void updateSearchQuery(const QString& query);
    void toggleViewMode();
    void onDocumentDeleted(const QString& documentId);
    void onDocumentRenamed(const DocumentEntity& old, const DocumentEntity& renamed);
    // A new document (a copy) goes first, replacing any earlier one with its id.
    void onDocumentAdded(const DocumentEntity& document);
    void close() override;

private:
    // `displayedDocuments` for these values.
    OrderedDocuments displayed(const QList<DocumentEntity>& all, SortType sortType,
                               std::optional<DocumentType> filter, const QString& query);
    void emitDocuments(QList<DocumentEntity> all);

    // `allDocuments` in the current order. Filtering and searching keep the order, so while the
    // documents and the order stay the same, a change of filter or query (every keystroke of a
    // search) only filters this list instead of sorting all documents again.
    struct SortedDocuments {
        QList<DocumentEntity> source;
        SortType sortType;
        OrderedDocuments sorted;
    };

    std::shared_ptr<ScanDocumentsUseCase> m_scanDocuments;
    std::optional<SortedDocuments> m_sorted;
    DocumentsViewModeSetting m_viewMode;
    std::shared_ptr<AnalyticsService> m_analytics;
    Subscription m_viewModeWatch;
    // Expires with the cubit, so a scan that finishes later does not touch it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
