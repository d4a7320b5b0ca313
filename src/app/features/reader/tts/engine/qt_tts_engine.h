#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

#include "features/reader/tts/engine/tts_engine.h"

class QThread;
class QtTtsWorker;

// TtsEngine over Qt's QTextToSpeech, which runs on a thread of its own (see QtTtsWorker); the
// thread and the platform engine start with the first request. Requests return at once and
// never throw: a missing engine, a failed utterance or an engine that has not begun to speak
// within kStartTimeoutMs reaches the error handler. A completion or error of an utterance that
// a later request replaced is dropped. UI thread.
class QtTtsEngine : public QObject, public TtsEngine {
    Q_OBJECT
public:
    // Long enough for speech-dispatcher to spawn its daemon and list its voices (about 4 s).
    static constexpr int kStartTimeoutMs = 15000;

    // Tries the preferred engines of this installation (QtTtsWorker::enginePreference).
    explicit QtTtsEngine(QObject* parent = nullptr);
    // Tries exactly `engineNames`, in order ("" is Qt's default engine).
    explicit QtTtsEngine(QStringList engineNames, QObject* parent = nullptr);
    ~QtTtsEngine() override;

    void setCompletionHandler(std::function<void()> handler) override;
    void setErrorHandler(std::function<void(const QString& message)> handler) override;
    void setVolume(double volume) override;
    void setPitch(double pitch) override;
    void setLanguage(const QString& languageTag) override;
    void setRate(double rate) override;
    void speak(const QString& text) override;
    void stop() override;
    void pause() override;

    // Stops the engine's thread; later requests do nothing. Runs when the application quits.
    void shutDown();

private:
    QtTtsWorker* worker();
    template <typename Call>
    void post(Call call);
    explicit QtTtsEngine(std::optional<QStringList> engineNames, QObject* parent);
    void onStarted(quint64 utterance);
    void onCompleted(quint64 utterance);
    void onStartTimeout();
    void reportError(const QString& message);
    void onFailed(quint64 utterance, const QString& message);

    std::optional<QStringList> m_engineNames;  // none: the installation's preference
    QThread* m_thread = nullptr;
    QtTtsWorker* m_worker = nullptr;
    bool m_shutDown = false;
    quint64 m_utterance = 0;  // the latest request; a stop or pause also counts as one
    QTimer m_startTimer;      // from a speak request until the engine begins
    std::function<void()> m_onCompletion;
    std::function<void(const QString&)> m_onError;
};
