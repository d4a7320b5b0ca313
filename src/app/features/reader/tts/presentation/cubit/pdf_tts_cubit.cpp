#include "features/reader/tts/presentation/cubit/pdf_tts_cubit.h"

#include <QDebug>

#include <algorithm>
#include <exception>
#include <utility>

#include "core/services/analytics_service.h"
#include "features/reader/pdf/engine/pdf_document.h"
#include "features/reader/tts/service/pdf_tts_service.h"
#include "features/reader/tts/text/pdf_text_cleaner.h"

PdfTtsCubit::PdfTtsCubit(std::shared_ptr<PdfTtsService> service,
                         std::shared_ptr<AnalyticsService> analytics)
    : Cubit(PdfTtsState{}),
      m_service(service ? std::move(service) : PdfTtsService::createDefault()),
      m_analytics(std::move(analytics)) {
    m_service->setCallbacks(
        this, [this] { handlePageCompletion(); },
        [this](const QString& message) { handleError(message); });
}

PdfTtsCubit::~PdfTtsCubit() {
    if (!isClosed()) {
        PdfTtsCubit::close();
    }
    m_service->clearCallbacks(this);
}

QString PdfTtsCubit::languageFor(const QString& text) {
    return PdfTextCleaner::containsDevanagari(text) ? QStringLiteral("hi-IN")
                                                    : QStringLiteral("en-US");
}

void PdfTtsCubit::startReading(PageChangeCallback onPageChanged,
                               std::shared_ptr<PdfDocument> document, int startPage) {
    m_document = std::move(document);
    m_onPageChanged = std::move(onPageChanged);
    m_spokeSinceStart = false;
    const int pageCount = m_document ? m_document->pageCount() : 0;
    if (pageCount <= 0) {
        emit(state().copyWith({.status = PdfTtsStatus::noExtractableText}));
        return;
    }
    emit(state().copyWith({.status = PdfTtsStatus::loading,
                           .currentPage = std::clamp(startPage, 1, pageCount),
                           .totalPages = pageCount,
                           .clearErrorMessage = true}));
    track(QStringLiteral("start"), state().speechRate);
    readPage(state().currentPage);
}

void PdfTtsCubit::readPage(int page) {
    if (!m_document) {
        return;
    }
    const int pageCount = m_document->pageCount();
    if (page < 1 || page > pageCount) {
        stopReading();
        return;
    }
    const int firstPage = page;
    try {
        // Pages without text are passed over one after another, the viewer following.
        for (;;) {
            const QString text = PdfTextCleaner::cleanPdfText(m_document->pageText(page - 1));
            if (!text.isEmpty()) {
                speakPage(page, text);
                return;
            }
            if (page >= pageCount) {
                finishWithoutText(firstPage);
                return;
            }
            ++page;
            turnViewerTo(page);
            emit(state().copyWith({.currentPage = page}));
        }
    } catch (const std::exception& error) {
        emit(state().copyWith(
            {.status = PdfTtsStatus::stopped, .errorMessage = QString::fromUtf8(error.what())}));
    }
}

void PdfTtsCubit::speakPage(int page, const QString& text) {
    const QString language = languageFor(text);
    turnViewerTo(page);
    emit(state().copyWith({.status = PdfTtsStatus::playing,
                           .currentPage = page,
                           .totalPages = m_document->pageCount(),
                           .currentText = text,
                           .clearErrorMessage = true}));
    m_spokeSinceStart = true;
    m_service->speak(text, language, state().speechRate);
}

// The pages from `firstEmptyPage` to the end have no text. A document with no text anywhere
// (a scan) says so; otherwise reading simply ends.
void PdfTtsCubit::finishWithoutText(int firstEmptyPage) {
    if (m_spokeSinceStart || hasTextBefore(firstEmptyPage)) {
        stopReading();
        return;
    }
    m_service->stop();
    emit(state().copyWith({.status = PdfTtsStatus::noExtractableText}));
}

bool PdfTtsCubit::hasTextBefore(int page) const {
    for (int p = 1; p < page; ++p) {
        if (!PdfTextCleaner::cleanPdfText(m_document->pageText(p - 1)).isEmpty()) {
            return true;
        }
    }
    return false;
}

void PdfTtsCubit::handlePageCompletion() {
    if (m_handlingCompletion) {
        return;
    }
    m_handlingCompletion = true;
    if (state().status == PdfTtsStatus::playing && m_document) {
        const int next = state().currentPage + 1;
        if (next > state().totalPages) {
            stopReading();
        } else {
            readPage(next);
        }
    }
    // readPage turns every failure into a state, so the guard is always released here.
    m_handlingCompletion = false;
}

void PdfTtsCubit::handleError(const QString& message) {
    emit(state().copyWith({.status = PdfTtsStatus::stopped, .errorMessage = message}));
}

void PdfTtsCubit::pauseReading() {
    if (state().status != PdfTtsStatus::playing) {
        return;
    }
    track(QStringLiteral("pause"));
    m_service->pause();
    emit(state().copyWith({.status = PdfTtsStatus::paused}));
}

void PdfTtsCubit::resumeReading() {
    if (state().status != PdfTtsStatus::paused) {
        return;
    }
    track(QStringLiteral("resume"));
    const QString text = state().currentText.value_or(QString());
    if (text.isEmpty()) {
        readPage(state().currentPage);
        return;
    }
    // Engines cannot continue inside an utterance: the page starts again from its beginning.
    emit(state().copyWith({.status = PdfTtsStatus::playing, .clearErrorMessage = true}));
    m_service->speak(text, languageFor(text), state().speechRate);
}

void PdfTtsCubit::stopReading() {
    track(QStringLiteral("stop"));
    m_service->stop();
    emit(state().copyWith({.status = PdfTtsStatus::stopped}));
}

void PdfTtsCubit::nextPage() {
    if (!m_document || state().currentPage + 1 > state().totalPages) {
        return;
    }
    m_service->stop();
    readPage(state().currentPage + 1);
}

void PdfTtsCubit::previousPage() {
    if (!m_document || state().currentPage - 1 < 1) {
        return;
    }
    m_service->stop();
    readPage(state().currentPage - 1);
}

void PdfTtsCubit::setSpeechRate(double rate) {
    track(QStringLiteral("set_rate"), rate);
    emit(state().copyWith({.speechRate = rate}));
    m_service->setSpeechRate(rate);
    const QString text = state().currentText.value_or(QString());
    if (state().status == PdfTtsStatus::playing && !text.isEmpty()) {
        m_service->speak(text, languageFor(text), rate);
    }
}

void PdfTtsCubit::close() {
    if (isClosed()) {
        return;
    }
    stopReading();
    m_service->clearCallbacks(this);
    Cubit::close();
}

void PdfTtsCubit::turnViewerTo(int page) {
    if (m_onPageChanged) {
        m_onPageChanged(page);
    }
}

void PdfTtsCubit::track(const QString& action, std::optional<double> speechRate) {
    if (m_analytics) {
        m_analytics->trackReaderTtsAction(action, speechRate);
    }
}
