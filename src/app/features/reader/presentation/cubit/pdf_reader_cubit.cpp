#include "features/reader/presentation/cubit/pdf_reader_cubit.h"

#include <QDebug>

#include "core/services/analytics_service.h"

PdfReaderCubit::PdfReaderCubit(std::shared_ptr<GetLastReadPageUseCase> getLastReadPage,
                               std::shared_ptr<SaveLastReadPageUseCase> saveLastReadPage,
                               std::shared_ptr<AnalyticsService> analytics)
    : Cubit(PdfReaderInitial{}), m_getLastReadPage(std::move(getLastReadPage)),
      m_saveLastReadPage(std::move(saveLastReadPage)), m_analytics(std::move(analytics)) {}

void PdfReaderCubit::loadDocument(const QString& documentId, std::optional<int> initialPage) {
    m_documentId = documentId;
    emit(PdfReaderLoading{});
    try {
        const int page = initialPage ? *initialPage : m_getLastReadPage->call(documentId);
        if (m_analytics) {
            m_analytics->trackReaderSessionStarted(QStringLiteral("pdf"), QStringLiteral("pdf_reader"));
        }
        PdfReaderReady ready;
        ready.initialPage = page;
        ready.currentPage = page;
        emit(ready);
    } catch (const std::exception& error) {
        emit(PdfReaderError{QString::fromUtf8(error.what())});
    }
}

void PdfReaderCubit::emitError(const QString& message) { emit(PdfReaderError{message}); }

void PdfReaderCubit::emitReady(const PdfReaderReady::Changes& changes) {
    if (const PdfReaderReady* current = ready()) {
        emit(current->copyWith(changes));
    }
}

void PdfReaderCubit::updatePageInfo(int page, int totalPages) {
    const PdfReaderReady* current = ready();
    if (current == nullptr || (page == current->currentPage && totalPages == current->totalPages)) {
        return;
    }
    if (m_analytics) {
        m_analytics->trackReaderPageChanged(QStringLiteral("pdf"), page, totalPages);
    }
    emitReady({.currentPage = page, .totalPages = totalPages});
}

void PdfReaderCubit::saveCurrentPage(int page) {
    try {
        m_saveLastReadPage->call(m_documentId, page);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Saving the last page read failed:" << error.what();
    }
}

bool PdfReaderCubit::goToPage(const QString& text) {
    bool ok = false;
    const int page = text.trimmed().toInt(&ok, 10);
    if (!ok) {
        setPageNavigationError(QString::fromLatin1(kInvalidPageNumber));
        return false;
    }
    return requestPageNavigation(page);
}

void PdfReaderCubit::goToNextPage() {
    const PdfReaderReady* current = ready();
    if (current != nullptr && current->totalPages > 0 && current->currentPage < current->totalPages) {
        requestPageNavigation(current->currentPage + 1);
    }
}

void PdfReaderCubit::goToPreviousPage() {
    const PdfReaderReady* current = ready();
    if (current != nullptr && current->currentPage > 1) {
        requestPageNavigation(current->currentPage - 1);
    }
}

bool PdfReaderCubit::requestPageNavigation(int page) {
    const PdfReaderReady* current = ready();
    if (current == nullptr || current->totalPages <= 0) {
        setPageNavigationError(QString::fromLatin1(kPagesStillLoading));
        return false;
    }
    if (page < 1 || page > current->totalPages) {
        setPageNavigationError(
            QStringLiteral("Enter a page number from 1 to %1.").arg(current->totalPages));
        return false;
    }
    emitReady({.pageNavigationTarget = page,
               .pageNavigationRequestId = current->pageNavigationRequestId + 1,
               .clearPageNavigationError = true});
    return true;
}

void PdfReaderCubit::setPageNavigationError(const QString& message) {
    emitReady({.pageNavigationError = message});
}

void PdfReaderCubit::clearPageNavigationError() {
    const PdfReaderReady* current = ready();
    if (current != nullptr && current->pageNavigationError) {
        emitReady({.clearPageNavigationError = true});
    }
}

void PdfReaderCubit::toggleSearch() {
    const PdfReaderReady* current = ready();
    if (current == nullptr) {
        return;
    }
    if (!current->isSearching) {
        emitReady({.isSearching = true});
    } else {
        emitReady({.isSearching = false,
                   .searchText = QString(),
                   .hasMatches = false,
                   .totalMatches = 0,
                   .clearMatchIndex = true});
    }
}

void PdfReaderCubit::updateSearchText(const QString& text) {
    if (text.isEmpty()) {
        emitReady({.searchText = text, .hasMatches = false, .totalMatches = 0, .clearMatchIndex = true});
    } else {
        emitReady({.searchText = text});
    }
}

void PdfReaderCubit::clearSearch() {
    emitReady({.searchText = QString(), .hasMatches = false, .totalMatches = 0, .clearMatchIndex = true});
}

void PdfReaderCubit::updateSearchMatches(std::optional<int> currentMatchIndex, bool hasMatches,
                                         int totalMatches) {
    if (ready() == nullptr) {
        return;
    }
    if (hasMatches && m_analytics) {
        m_analytics->trackReaderSearchPerformed();
    }
    PdfReaderReady::Changes changes{.hasMatches = hasMatches, .totalMatches = totalMatches};
    if (currentMatchIndex) {
        changes.currentMatchIndex = currentMatchIndex;
    } else {
        changes.clearMatchIndex = true;
    }
    emitReady(changes);
}
