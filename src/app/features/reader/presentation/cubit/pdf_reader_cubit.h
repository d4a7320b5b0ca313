#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "core/bloc/cubit.h"
#include "features/reader/domain/usecases/get_last_read_page_use_case.h"
#include "features/reader/domain/usecases/save_last_read_page_use_case.h"
#include "features/reader/presentation/cubit/pdf_reader_state.h"

class AnalyticsService;

// The PDF reader's page, search and navigation state. One per reader screen; UI thread.
class PdfReaderCubit : public Cubit<PdfReaderState> {
public:
    static constexpr const char* kInvalidPageNumber = "Enter a valid page number.";
    static constexpr const char* kPagesStillLoading = "Pages are still loading.";

    // `analytics` may be null: then nothing is logged.
    PdfReaderCubit(std::shared_ptr<GetLastReadPageUseCase> getLastReadPage,
                   std::shared_ptr<SaveLastReadPageUseCase> saveLastReadPage,
                   std::shared_ptr<AnalyticsService> analytics);

    void loadDocument(const QString& documentId, std::optional<int> initialPage = std::nullopt);
    void emitError(const QString& message);
    void updatePageInfo(int page, int totalPages);
    // Stores the page as the document's last page read; failures are only logged.
    void saveCurrentPage(int page);
    bool goToPage(const QString& text);
    void goToNextPage();
    void goToPreviousPage();
    void clearPageNavigationError();
    void toggleSearch();
    void updateSearchText(const QString& text);
    void clearSearch();
    void updateSearchMatches(std::optional<int> currentMatchIndex, bool hasMatches, int totalMatches);

    const PdfReaderReady* ready() const { return std::get_if<PdfReaderReady>(&state()); }

private:
    bool requestPageNavigation(int page);
    void setPageNavigationError(const QString& message);
    void emitReady(const PdfReaderReady::Changes& changes);

    std::shared_ptr<GetLastReadPageUseCase> m_getLastReadPage;
    std::shared_ptr<SaveLastReadPageUseCase> m_saveLastReadPage;
    std::shared_ptr<AnalyticsService> m_analytics;
    QString m_documentId;
};
