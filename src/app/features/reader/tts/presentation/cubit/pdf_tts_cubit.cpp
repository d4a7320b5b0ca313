#include "features/reader/tts/presentation/cubit/pdf_tts_cubit.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

#include "core/services/analytics_service.h"
#include "core/documents/paged_document.h"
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
                               std::shared_ptr<PagedDocument> document, int startPage) {
    stopFinding();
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

// One look for the next page with text, from `page` on; a page per job. Reaching the end, it
// looks before `firstPage` when asked (whether the document has text at all).
struct PdfTtsCubit::TextLookup {
    PagedDocument* document = nullptr;  // alive while its queue runs jobs
    PdfTtsCubit* cubit = nullptr;       // used on the UI thread only, through `guard`
    QPointer<QObject> guard;
    quint64 generation = 0;
    int firstPage = 1;
    int page = 1;
    int pageCount = 0;
    bool lookBefore = false;
    int beforePage = 0;  // 0 until looking before `firstPage`
    std::atomic<bool> cancelled{false};

    template <typename Done>
    void deliver(Done done) {
        DocumentJobQueue::deliver(guard, std::move(done));
    }
    static void post(const std::shared_ptr<TextLookup>& lookup) {
        lookup->document->jobs().post(DocumentJobPriority::search, 0,
                                      [lookup] { PdfTtsCubit::lookUp(lookup); });
    }
};

void PdfTtsCubit::lookUp(const std::shared_ptr<TextLookup>& lookup) {
    if (lookup->cancelled) {
        return;
    }
    TextLookup& l = *lookup;
    PdfTtsCubit* cubit = l.cubit;
    const quint64 generation = l.generation;
    try {
        if (l.beforePage == 0) {
            const QString text =
                PdfTextCleaner::cleanPdfText(l.document->pageText(l.page - 1));
            if (!text.isEmpty()) {
                l.deliver([cubit, generation, page = l.page, text] {
                    cubit->onTextFound(generation, page, text);
                });
                return;
            }
            if (l.page < l.pageCount) {
                ++l.page;
                l.deliver([cubit, generation, page = l.page] {
                    cubit->onPagePassed(generation, page);
                });
                TextLookup::post(lookup);
                return;
            }
            if (!l.lookBefore || l.firstPage <= 1) {
                l.deliver([cubit, generation] { cubit->onNoTextToTheEnd(generation, false); });
                return;
            }
            l.beforePage = 1;
            TextLookup::post(lookup);
            return;
        }
        if (!PdfTextCleaner::cleanPdfText(l.document->pageText(l.beforePage - 1)).isEmpty()) {
            l.deliver([cubit, generation] { cubit->onNoTextToTheEnd(generation, true); });
            return;
        }
        if (++l.beforePage >= l.firstPage) {
            l.deliver([cubit, generation] { cubit->onNoTextToTheEnd(generation, false); });
            return;
        }
        TextLookup::post(lookup);
    } catch (const std::exception& error) {
        l.deliver([cubit, generation, message = QString::fromUtf8(error.what())] {
            cubit->onLookupFailed(generation, message);
        });
    }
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
    stopFinding();
    auto lookup = std::make_shared<TextLookup>();
    lookup->document = m_document.get();
    lookup->cubit = this;
    lookup->guard = &m_guard;
    lookup->generation = m_lookupGeneration;
    lookup->firstPage = page;
    lookup->page = page;
    lookup->pageCount = pageCount;
    lookup->lookBefore = !m_spokeSinceStart;
    m_finding = true;
    m_lookup = lookup;
    TextLookup::post(lookup);
}

void PdfTtsCubit::stopFinding() {
    ++m_lookupGeneration;
    m_finding = false;
    if (m_lookup) {
        m_lookup->cancelled = true;
        m_lookup.reset();
    }
}

// Pages without text are passed over one after another, the viewer following.
void PdfTtsCubit::onPagePassed(quint64 generation, int page) {
    if (generation != m_lookupGeneration) {
        return;
    }
    turnViewerTo(page);
    emit(state().copyWith({.currentPage = page}));
}

void PdfTtsCubit::onTextFound(quint64 generation, int page, const QString& text) {
    if (generation != m_lookupGeneration) {
        return;
    }
    m_finding = false;
    m_lookup.reset();
    speakPage(page, text);
}

// The pages from where the look started to the end have no text. A document with no text
// anywhere (a scan) says so; otherwise reading simply ends.
void PdfTtsCubit::onNoTextToTheEnd(quint64 generation, bool textBefore) {
    if (generation != m_lookupGeneration) {
        return;
    }
    m_finding = false;
    m_lookup.reset();
    if (m_spokeSinceStart || textBefore) {
        stopReading();
        return;
    }
    m_service->stop();
    emit(state().copyWith({.status = PdfTtsStatus::noExtractableText}));
}

void PdfTtsCubit::onLookupFailed(quint64 generation, const QString& message) {
    if (generation != m_lookupGeneration) {
        return;
    }
    m_finding = false;
    m_lookup.reset();
    emit(state().copyWith({.status = PdfTtsStatus::stopped, .errorMessage = message}));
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
    if (m_finding) {
        // Between pages: resuming looks for the page's text again.
        stopFinding();
        emit(state().copyWith({.status = PdfTtsStatus::paused, .currentText = QString()}));
        return;
    }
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
    stopFinding();
    track(QStringLiteral("stop"));
    m_service->stop();
    emit(state().copyWith({.status = PdfTtsStatus::stopped}));
}

void PdfTtsCubit::nextPage() {
    // A press while a page is being looked up counts from that page.
    const int page = m_lookup ? m_lookup->firstPage : state().currentPage;
    if (!m_document || page + 1 > state().totalPages) {
        return;
    }
    m_service->stop();
    readPage(page + 1);
}

void PdfTtsCubit::previousPage() {
    const int page = m_lookup ? m_lookup->firstPage : state().currentPage;
    if (!m_document || page - 1 < 1) {
        return;
    }
    m_service->stop();
    readPage(page - 1);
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
