#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// A request the engine refused at once (a failure found later goes to the error handler).
class TtsEngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The platform's text-to-speech engine, as read-aloud uses it. Used on the UI thread; the
// handlers are called on the UI thread, after the call that started the utterance returned.
// Any request may throw TtsEngineError.
class TtsEngine {
public:
    virtual ~TtsEngine() = default;

    // An utterance finished by itself; a stopped or paused utterance never reports completion.
    virtual void setCompletionHandler(std::function<void()> handler) = 0;
    // The engine failed while speaking, with its message.
    virtual void setErrorHandler(std::function<void(const QString& message)> handler) = 0;

    virtual void setVolume(double volume) = 0;  // 0.0 to 1.0
    virtual void setPitch(double pitch) = 0;    // 0.5 to 2.0, 1.0 is the voice's own pitch
    // A language tag such as "en-US" or "hi-IN".
    virtual void setLanguage(const QString& languageTag) = 0;
    virtual void setRate(double rate) = 0;  // 0.1 to 1.0, 0.5 is normal speech
    // Speaks the whole text, replacing whatever was being spoken or was paused.
    virtual void speak(const QString& text) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
};
