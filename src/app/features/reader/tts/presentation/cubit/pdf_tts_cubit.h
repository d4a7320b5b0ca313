#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/cubit.h"
#include "features/reader/tts/presentation/cubit/pdf_tts_state.h"

class AnalyticsService;
class PagedDocument;
class PdfTtsService;

// Reads an opened PDF aloud page by page from a start page, turning the viewer (through the
// page-change callback) to each page it reads and passing over pages without text. Page texts
// are read in jobs of the document's queue, a page per job, so passing over a long run of pages
// without text (a scan) leaves the window free. One per reader screen; the service's
// notifications come to the holder created last. UI thread.
class PdfTtsCubit : public Cubit<PdfTtsState> {
public:
    // Moves the reader's viewer to a 1-based page.
    using PageChangeCallback = std::function<void(int page)>;

    // Without a service the holder makes its own over the platform's engine.
    explicit PdfTtsCubit(std::shared_ptr<PdfTtsService> service = nullptr,
                         std::shared_ptr<AnalyticsService> analytics = nullptr);
    ~PdfTtsCubit() override;

    void startReading(PageChangeCallback onPageChanged, std::shared_ptr<PagedDocument> document,
                      int startPage);
    void pauseReading();
    void resumeReading();
    void stopReading();
    void nextPage();
    void previousPage();
    void setSpeechRate(double rate);
    // Stops reading (so leaving the reader always ends the speech), then closes.
    void close() override;

    // A look for the next page with text is under way.
    bool isFindingText() const { return m_finding; }

    // "hi-IN" for text with Devanagari, "en-US" otherwise.
    static QString languageFor(const QString& text);

private:
    struct TextLookup;
    static void lookUp(const std::shared_ptr<TextLookup>& lookup);
    void readPage(int page);
    // Drops the look for text under way, if any.
    void stopFinding();
    void onPagePassed(quint64 generation, int page);
    void onTextFound(quint64 generation, int page, const QString& text);
    void onNoTextToTheEnd(quint64 generation, bool textBefore);
    void onLookupFailed(quint64 generation, const QString& message);
    void speakPage(int page, const QString& text);
    void handlePageCompletion();
    void handleError(const QString& message);
    void turnViewerTo(int page);
    void track(const QString& action, std::optional<double> speechRate = std::nullopt);

    std::shared_ptr<PdfTtsService> m_service;
    std::shared_ptr<AnalyticsService> m_analytics;
    std::shared_ptr<PagedDocument> m_document;
    PageChangeCallback m_onPageChanged;
    bool m_handlingCompletion = false;
    bool m_spokeSinceStart = false;  // a page of the current reading had text
    bool m_finding = false;
    std::shared_ptr<TextLookup> m_lookup;
    quint64 m_lookupGeneration = 0;  // results of an older look are dropped
    QObject m_guard;                 // the lookups' results go with the holder
};
