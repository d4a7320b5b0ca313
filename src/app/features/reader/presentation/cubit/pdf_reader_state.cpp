#include "features/reader/presentation/cubit/pdf_reader_state.h"

PdfReaderReady PdfReaderReady::copyWith(const Changes& changes) const {
    PdfReaderReady next = *this;
    if (changes.currentPage) next.currentPage = *changes.currentPage;
    if (changes.totalPages) next.totalPages = *changes.totalPages;
    if (changes.isSearching) next.isSearching = *changes.isSearching;
    if (changes.searchText) next.searchText = *changes.searchText;
    if (changes.hasMatches) next.hasMatches = *changes.hasMatches;
    if (changes.currentMatchIndex) next.currentMatchIndex = changes.currentMatchIndex;
    if (changes.clearMatchIndex) next.currentMatchIndex.reset();
    if (changes.totalMatches) next.totalMatches = *changes.totalMatches;
    if (changes.pageNavigationTarget) next.pageNavigationTarget = changes.pageNavigationTarget;
    if (changes.pageNavigationRequestId) next.pageNavigationRequestId = *changes.pageNavigationRequestId;
    if (changes.pageNavigationError) next.pageNavigationError = changes.pageNavigationError;
    if (changes.clearPageNavigationError) next.pageNavigationError.reset();
    return next;
}
