#include "features/reader/tts/engine/unavailable_tts_engine.h"

void UnavailableTtsEngine::speak(const QString&) {
    throw TtsEngineError("Text-to-speech is not available in this build");
}
