#pragma once

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QTextToSpeech>

#include <optional>

// Owns the QTextToSpeech of QtTtsEngine on the engine's own thread: speech-dispatcher's client
// connects, spawns its daemon and lists voices synchronously, which takes seconds and can hang
// when the daemon is stuck, so none of it may run on the UI thread. Every method runs on the
// worker's thread; results leave only through the two signals.
class QtTtsWorker : public QObject {
    Q_OBJECT
public:
    // `engineNames`: the engines to try in order; "" is Qt's default engine.
    explicit QtTtsWorker(QStringList engineNames, QObject* parent = nullptr);

    // speechd (English and Hindi voices through espeak-ng), then flite (English only), then
    // whatever Qt picks; only engines the installation has.
    static QStringList enginePreference(const QStringList& availableEngines);
    // Qt's scales: rate and pitch -1.0 to 1.0 with 0.0 normal. Ours: rate 0.1 to 1.0 with 0.5
    // normal, pitch 0.5 to 2.0 with 1.0 normal.
    static double qtRate(double rate);
    static double qtPitch(double pitch);
    // The available locale that best fits a language tag: same language and territory, else the
    // same language; none when the engine has no voice for the language.
    static std::optional<QLocale> bestLocale(const QString& languageTag,
                                             const QList<QLocale>& available);

    void setVolume(double volume);
    void setPitch(double pitch);
    void setLanguage(const QString& languageTag);
    void setRate(double rate);
    void speak(const QString& text, quint64 utterance);
    void stop();
    void pause();

Q_SIGNALS:
    // The engine began to speak the utterance.
    void started(quint64 utterance);
    void completed(quint64 utterance);
    void failed(quint64 utterance, const QString& message);

private:
    bool ensureEngine();
    void applySettings();
    void cancelCurrent();
    void onStateChanged(QTextToSpeech::State state);
    void onError(const QString& message);

    QStringList m_engineNames;
    QTextToSpeech* m_tts = nullptr;
    bool m_triedEngines = false;
    QString m_unavailableReason;

    double m_volume = 1.0;
    double m_pitch = 1.0;
    double m_rate = 0.5;
    QString m_languageTag;

    quint64 m_utterance = 0;  // the utterance being spoken, 0 when none
    bool m_sawSpeaking = false;
    // After cancelling an utterance the engine still reports its end (asynchronously with
    // speech-dispatcher); until that Ready arrives, state changes belong to the old utterance.
    bool m_staleUntilReady = false;
};
