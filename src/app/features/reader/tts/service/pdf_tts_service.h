#pragma once

#include <QString>

#include <functional>
#include <memory>

class TtsEngine;

// Read-aloud's wrapper around the text-to-speech engine: prepares it once, maps the reading
// speed to the engine's rate, and passes the engine's completion and error notifications to
// the one state holder that registered last. Engine failures other than a refused speak are
// ignored. One shared instance (a lazy singleton of the registry); UI thread.
class PdfTtsService {
public:
    using CompletionCallback = std::function<void()>;
    using ErrorCallback = std::function<void(const QString& message)>;

    explicit PdfTtsService(std::unique_ptr<TtsEngine> engine);
    ~PdfTtsService();
    PdfTtsService(const PdfTtsService&) = delete;
    PdfTtsService& operator=(const PdfTtsService&) = delete;

    // Over the platform's engine (QtTtsEngine; UnavailableTtsEngine in a build without Qt's
    // text-to-speech module).
    static std::shared_ptr<PdfTtsService> createDefault();

    // The engine's rate for a reading speed (1.0 = normal): speed x 0.5, clamped to 0.1..1.0.
    static double engineRate(double speechRate);

    // Notifications go to the callbacks set last. `owner` identifies the state holder that set
    // them; clearCallbacks(owner) drops them only while they are still that owner's, so a
    // holder that goes away never leaves a callback into freed memory.
    void setCallbacks(const void* owner, CompletionCallback completion, ErrorCallback error);
    void clearCallbacks(const void* owner);

    // Installs the engine's handlers and sets volume and pitch to 1.0; once those succeeded the
    // service is prepared, otherwise the next call tries again.
    void init();
    bool isPrepared() const { return m_prepared; }
    // Nothing for an empty text. A refused request reaches the error callback.
    void speak(const QString& text, const QString& language, double speechRate);
    void setLanguage(const QString& language);
    void setSpeechRate(double speechRate);
    void stop();
    void pause();

private:
    void reportError(const QString& message);

    std::unique_ptr<TtsEngine> m_engine;
    bool m_prepared = false;
    const void* m_owner = nullptr;
    CompletionCallback m_completion;
    ErrorCallback m_error;
};
