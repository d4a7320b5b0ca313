#include "features/reader/tts/engine/qt_tts_engine.h"

#include <QDebug>
#include <QMetaObject>
#include <QTextToSpeech>
#include <QThread>

#include <utility>

#include "features/reader/tts/engine/qt_tts_worker.h"

namespace {

// How long closing waits for the engine's thread. A speech daemon that stopped answering
// keeps the thread blocked; the program must still be able to leave.
constexpr unsigned long kShutdownWaitMs = 2000;

}  // namespace

QtTtsEngine::QtTtsEngine(QObject* parent) : QObject(parent) {}

QtTtsEngine::QtTtsEngine(QStringList engineNames, QObject* parent)
    : QObject(parent), m_engineNames(std::move(engineNames)) {}

QtTtsEngine::~QtTtsEngine() {
    if (m_thread == nullptr) {
        return;
    }
    m_thread->quit();
    if (!m_thread->wait(kShutdownWaitMs)) {
        // Destroying a running QThread aborts the program: leave the blocked thread (and the
        // worker it owns) to the end of the process instead.
        qWarning() << "Text-to-speech engine did not stop in time; leaving it behind";
        return;
    }
    delete m_thread;
}

QtTtsWorker* QtTtsEngine::worker() {
    if (m_worker != nullptr) {
        return m_worker;
    }
    const QStringList names =
        m_engineNames ? *m_engineNames : QtTtsWorker::enginePreference(QTextToSpeech::availableEngines());
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("TextToSpeech"));
    m_worker = new QtTtsWorker(names);
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &QtTtsWorker::completed, this, &QtTtsEngine::onCompleted, Qt::QueuedConnection);
    connect(m_worker, &QtTtsWorker::failed, this, &QtTtsEngine::onFailed, Qt::QueuedConnection);
    m_thread->start();
    return m_worker;
}

template <typename Call>
void QtTtsEngine::post(Call call) {
    QtTtsWorker* target = worker();
    QMetaObject::invokeMethod(target, [target, call = std::move(call)] { call(*target); }, Qt::QueuedConnection);
}

void QtTtsEngine::setCompletionHandler(std::function<void()> handler) { m_onCompletion = std::move(handler); }

void QtTtsEngine::setErrorHandler(std::function<void(const QString& message)> handler) {
    m_onError = std::move(handler);
}

void QtTtsEngine::setVolume(double volume) {
    post([volume](QtTtsWorker& w) { w.setVolume(volume); });
}

void QtTtsEngine::setPitch(double pitch) {
    post([pitch](QtTtsWorker& w) { w.setPitch(pitch); });
}

void QtTtsEngine::setLanguage(const QString& languageTag) {
    post([languageTag](QtTtsWorker& w) { w.setLanguage(languageTag); });
}

void QtTtsEngine::setRate(double rate) {
    post([rate](QtTtsWorker& w) { w.setRate(rate); });
}

void QtTtsEngine::speak(const QString& text) {
    const quint64 utterance = ++m_utterance;
    post([text, utterance](QtTtsWorker& w) { w.speak(text, utterance); });
}

void QtTtsEngine::stop() {
    // Nothing was ever said: no reason to start the engine just to silence it.
    if (m_worker == nullptr) {
        return;
    }
    ++m_utterance;
    post([](QtTtsWorker& w) { w.stop(); });
}

void QtTtsEngine::pause() {
    if (m_worker == nullptr) {
        return;
    }
    ++m_utterance;
    post([](QtTtsWorker& w) { w.pause(); });
}

void QtTtsEngine::onCompleted(quint64 utterance) {
    if (utterance == m_utterance && m_onCompletion) {
        auto handler = m_onCompletion;
        handler();
    }
}

void QtTtsEngine::onFailed(quint64 utterance, const QString& message) {
    if (utterance == m_utterance && m_onError) {
        auto handler = m_onError;
        handler(message);
    }
}
