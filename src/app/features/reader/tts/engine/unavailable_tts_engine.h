#pragma once

#include "features/reader/tts/engine/tts_engine.h"

// The engine of a build without Qt's text-to-speech module: every utterance is refused with a
// message, so reading ends with the speech error instead of silence. Settings, stop and pause
// have nothing to act on.
class UnavailableTtsEngine : public TtsEngine {
public:
    void setCompletionHandler(std::function<void()>) override {}
    void setErrorHandler(std::function<void(const QString&)>) override {}
    void setVolume(double) override {}
    void setPitch(double) override {}
    void setLanguage(const QString&) override {}
    void setRate(double) override {}
    void speak(const QString& text) override;
    void stop() override {}
    void pause() override {}
};
