#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

#include "features/reader/tts/engine/tts_engine.h"

class QThread;
class QtTtsWorker;

// TtsEngine over Qt's QTextToSpeech, which runs on a thread of its own (see QtTtsWorker); the
// thread and the platform engine start with the first request. Requests return at once and
// never throw: a missing engine or a failed utterance reaches the error handler. A completion
// or error of an utterance that a later request replaced is dropped. UI thread.
class QtTtsEngine : public QObject, public TtsEngine {
    Q_OBJECT
public:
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

private:
    QtTtsWorker* worker();
    template <typename Call>
    void post(Call call);
    void onCompleted(quint64 utterance);
    void onFailed(quint64 utterance, const QString& message);

    std::optional<QStringList> m_engineNames;  // none: the installation's preference
    QThread* m_thread = nullptr;
    QtTtsWorker* m_worker = nullptr;
    quint64 m_utterance = 0;  // the latest request; a stop or pause also counts as one
    std::function<void()> m_onCompletion;
    std::function<void(const QString&)> m_onError;
};
