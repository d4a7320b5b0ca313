#include "features/reader/tts/service/pdf_tts_service.h"

#include <QDebug>

#include <algorithm>
#include <exception>
#include <utility>

#include "features/reader/tts/engine/tts_engine.h"
#ifdef VELMORA_HAS_QT_TTS
#include "features/reader/tts/engine/qt_tts_engine.h"
#else
#include "features/reader/tts/engine/unavailable_tts_engine.h"
#endif

namespace {

constexpr double kMinEngineRate = 0.1;
constexpr double kMaxEngineRate = 1.0;

// Runs an engine request whose failure does not matter to reading.
template <typename Request>
void ignoringFailure(const char* what, Request request) {
    try {
        request();
    } catch (const std::exception& error) {
        qDebug().noquote() << "Text-to-speech" << what << "failed:" << error.what();
    }
}

}  // namespace

PdfTtsService::PdfTtsService(std::unique_ptr<TtsEngine> engine) : m_engine(std::move(engine)) {}

PdfTtsService::~PdfTtsService() = default;

std::shared_ptr<PdfTtsService> PdfTtsService::createDefault() {
#ifdef VELMORA_HAS_QT_TTS
    return std::make_shared<PdfTtsService>(std::make_unique<QtTtsEngine>());
#else
    return std::make_shared<PdfTtsService>(std::make_unique<UnavailableTtsEngine>());
#endif
}

double PdfTtsService::engineRate(double speechRate) {
    return std::clamp(speechRate * 0.5, kMinEngineRate, kMaxEngineRate);
}

void PdfTtsService::setCallbacks(const void* owner, CompletionCallback completion,
                                 ErrorCallback error) {
    m_owner = owner;
    m_completion = std::move(completion);
    m_error = std::move(error);
}

void PdfTtsService::clearCallbacks(const void* owner) {
    if (owner != m_owner) {
        return;
    }
    m_owner = nullptr;
    m_completion = nullptr;
    m_error = nullptr;
}

void PdfTtsService::init() {
    if (m_prepared) {
        return;
    }
    try {
        // Copies, so a callback may replace the service's callbacks while it runs.
        m_engine->setCompletionHandler([this] {
            if (CompletionCallback completion = m_completion)
                completion();
        });
        m_engine->setErrorHandler([this](const QString& message) { reportError(message); });
        m_engine->setVolume(1.0);
        m_engine->setPitch(1.0);
        m_prepared = true;
    } catch (const std::exception& error) {
        qDebug().noquote() << "Text-to-speech preparation failed:" << error.what();
    }
}

void PdfTtsService::speak(const QString& text, const QString& language, double speechRate) {
    if (text.isEmpty()) {
        return;
    }
    init();
    setLanguage(language);
    setSpeechRate(speechRate);
    try {
        m_engine->speak(text);
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    }
}

void PdfTtsService::setLanguage(const QString& language) {
    ignoringFailure("language", [&] { m_engine->setLanguage(language); });
}

void PdfTtsService::setSpeechRate(double speechRate) {
    ignoringFailure("rate", [&] { m_engine->setRate(engineRate(speechRate)); });
}

void PdfTtsService::stop() {
    ignoringFailure("stop", [&] { m_engine->stop(); });
}

void PdfTtsService::pause() {
    ignoringFailure("pause", [&] { m_engine->pause(); });
}

void PdfTtsService::reportError(const QString& message) {
    if (ErrorCallback error = m_error) {
        error(message);
    }
}
