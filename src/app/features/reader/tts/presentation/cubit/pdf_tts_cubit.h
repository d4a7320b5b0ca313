#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/cubit.h"
#include "features/reader/tts/presentation/cubit/pdf_tts_state.h"

class AnalyticsService;
class PdfDocument;
class PdfTtsService;

// Reads an opened PDF aloud page by page from a start page, turning the viewer (through the
// page-change callback) to each page it reads and passing over pages without text. One per
// reader screen; the service's notifications come to the holder created last. UI thread.
class PdfTtsCubit : public Cubit<PdfTtsState> {
public:
    // Moves the reader's viewer to a 1-based page.
    using PageChangeCallback = std::function<void(int page)>;

    // Without a service the holder makes its own over the platform's engine.
    explicit PdfTtsCubit(std::shared_ptr<PdfTtsService> service = nullptr,
                         std::shared_ptr<AnalyticsService> analytics = nullptr);
    ~PdfTtsCubit() override;

    void startReading(PageChangeCallback onPageChanged, std::shared_ptr<PdfDocument> document,
                      int startPage);
    void pauseReading();
    void resumeReading();
    void stopReading();
    void nextPage();
    void previousPage();
    void setSpeechRate(double rate);
    // Stops reading (so leaving the reader always ends the speech), then closes.
    void close() override;

    // "hi-IN" for text with Devanagari, "en-US" otherwise.
    static QString languageFor(const QString& text);

private:
    void readPage(int page);
    void speakPage(int page, const QString& text);
    void finishWithoutText(int firstEmptyPage);
    bool hasTextBefore(int page) const;
    void handlePageCompletion();
    void handleError(const QString& message);
    void turnViewerTo(int page);
    void track(const QString& action, std::optional<double> speechRate = std::nullopt);

    std::shared_ptr<PdfTtsService> m_service;
    std::shared_ptr<AnalyticsService> m_analytics;
    std::shared_ptr<PdfDocument> m_document;
    PageChangeCallback m_onPageChanged;
    bool m_handlingCompletion = false;
    bool m_spokeSinceStart = false;  // a page of the current reading had text
};
