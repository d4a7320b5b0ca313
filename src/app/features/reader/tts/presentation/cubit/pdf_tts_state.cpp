#include "features/reader/tts/presentation/cubit/pdf_tts_state.h"

PdfTtsState PdfTtsState::copyWith(const Changes& changes) const {
    PdfTtsState next = *this;
    next.status = changes.status.value_or(status);
    next.currentPage = changes.currentPage.value_or(currentPage);
    next.totalPages = changes.totalPages.value_or(totalPages);
    next.speechRate = changes.speechRate.value_or(speechRate);
    if (changes.currentText) {
        next.currentText = changes.currentText;
    }
    if (changes.clearErrorMessage) {
        next.errorMessage.reset();
    } else if (changes.errorMessage) {
        next.errorMessage = changes.errorMessage;
    }
    return next;
}
