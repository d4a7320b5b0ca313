#include "features/reader/tts/engine/qt_tts_engine.h"

#include <QCoreApplication>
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

QtTtsEngine::QtTtsEngine(QObject* parent) : QtTtsEngine(std::nullopt, parent) {}

QtTtsEngine::QtTtsEngine(QStringList engineNames, QObject* parent)
    : QtTtsEngine(std::optional<QStringList>(std::move(engineNames)), parent) {}

QtTtsEngine::QtTtsEngine(std::optional<QStringList> engineNames, QObject* parent)
    : QObject(parent), m_engineNames(std::move(engineNames)) {
    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(kStartTimeoutMs);
    connect(&m_startTimer, &QTimer::timeout, this, &QtTtsEngine::onStartTimeout);
}

QtTtsEngine::~QtTtsEngine() {
    shutDown();
}

void QtTtsEngine::shutDown() {
    m_shutDown = true;
    m_startTimer.stop();
    if (m_thread == nullptr) {
        return;
    }
    QThread* thread = std::exchange(m_thread, nullptr);
    m_worker = nullptr;
    thread->quit();
    if (!thread->wait(kShutdownWaitMs)) {
        // Destroying a running QThread aborts the program: leave the blocked thread (and the
        // worker it owns) to the end of the process instead.
        qWarning() << "Text-to-speech engine did not stop in time; leaving it behind";
        return;
    }
    delete thread;
}

QtTtsWorker* QtTtsEngine::worker() {
    if (m_worker != nullptr || m_shutDown) {
        return m_worker;
    }
    const QStringList names =
        m_engineNames ? *m_engineNames
                      : QtTtsWorker::enginePreference(QTextToSpeech::availableEngines());
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("TextToSpeech"));
    m_worker = new QtTtsWorker(names);
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &QtTtsWorker::started, this, &QtTtsEngine::onStarted, Qt::QueuedConnection);
    connect(m_worker, &QtTtsWorker::completed, this, &QtTtsEngine::onCompleted,
            Qt::QueuedConnection);
    connect(m_worker, &QtTtsWorker::failed, this, &QtTtsEngine::onFailed, Qt::QueuedConnection);
    // The platform engine goes while the application still exists (its plug-in may be unloaded
    // by the time the registry holding this engine is destroyed).
    if (QCoreApplication* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &QtTtsEngine::shutDown);
    }
    m_thread->start();
    return m_worker;
}

template <typename Call>
void QtTtsEngine::post(Call call) {
    QtTtsWorker* target = worker();
    if (target == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(
        target, [target, call = std::move(call)] { call(*target); }, Qt::QueuedConnection);
}

void QtTtsEngine::setCompletionHandler(std::function<void()> handler) {
    m_onCompletion = std::move(handler);
}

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
    m_startTimer.start();
    post([text, utterance](QtTtsWorker& w) { w.speak(text, utterance); });
}

void QtTtsEngine::stop() {
    m_startTimer.stop();
    // Nothing was ever said: no reason to start the engine just to silence it.
    if (m_worker == nullptr) {
        return;
    }
    ++m_utterance;
    post([](QtTtsWorker& w) { w.stop(); });
}

void QtTtsEngine::pause() {
    m_startTimer.stop();
    if (m_worker == nullptr) {
        return;
    }
    ++m_utterance;
    post([](QtTtsWorker& w) { w.pause(); });
}

void QtTtsEngine::onStarted(quint64 utterance) {
    if (utterance == m_utterance) {
        m_startTimer.stop();
    }
}

void QtTtsEngine::onCompleted(quint64 utterance) {
    if (utterance != m_utterance) {
        return;
    }
    m_startTimer.stop();
    if (m_onCompletion) {
        auto handler = m_onCompletion;
        handler();
    }
}

void QtTtsEngine::onFailed(quint64 utterance, const QString& message) {
    if (utterance == m_utterance) {
        reportError(message);
    }
}

// The engine never began: a speech daemon that hangs, or one that stays silent without an
// audio device. The utterance is given up so that a late start does not count.
void QtTtsEngine::onStartTimeout() {
    ++m_utterance;
    post([](QtTtsWorker& w) { w.stop(); });
    reportError(QStringLiteral("The text-to-speech engine did not start speaking"));
}

void QtTtsEngine::reportError(const QString& message) {
    m_startTimer.stop();
    if (m_onError) {
        auto handler = m_onError;
        handler(message);
    }
}
