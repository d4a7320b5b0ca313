#include "features/reader/tts/engine/qt_tts_worker.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace {

const QString kSpeechd = QStringLiteral("speechd");
const QString kFlite = QStringLiteral("flite");

}  // namespace

QtTtsWorker::QtTtsWorker(QStringList engineNames, QObject* parent)
    : QObject(parent), m_engineNames(std::move(engineNames)) {}

QStringList QtTtsWorker::enginePreference(const QStringList& availableEngines) {
    QStringList names;
    for (const QString& name : {kSpeechd, kFlite}) {
        if (availableEngines.contains(name)) {
            names.append(name);
        }
    }
    names.append(QString());
    return names;
}

double QtTtsWorker::qtRate(double rate) {
    return std::clamp((rate - 0.5) * 2.0, -1.0, 1.0);
}

double QtTtsWorker::qtPitch(double pitch) {
    return std::clamp(pitch - 1.0, -1.0, 1.0);
}

std::optional<QLocale> QtTtsWorker::bestLocale(const QString& languageTag,
                                               const QList<QLocale>& available) {
    const QLocale wanted(languageTag);
    std::optional<QLocale> sameLanguage;
    for (const QLocale& locale : available) {
        if (locale.language() != wanted.language()) {
            continue;
        }
        if (locale.territory() == wanted.territory()) {
            return locale;
        }
        if (!sameLanguage) {
            sameLanguage = locale;
        }
    }
    return sameLanguage;
}

bool QtTtsWorker::ensureEngine() {
    if (m_tts != nullptr) {
        return true;
    }
    if (m_triedEngines) {
        return false;
    }
    m_triedEngines = true;
    for (const QString& name : std::as_const(m_engineNames)) {
        auto* tts = name.isEmpty() ? new QTextToSpeech(this) : new QTextToSpeech(name, this);
        if (tts->state() != QTextToSpeech::Error) {
            m_tts = tts;
            break;
        }
        m_unavailableReason = tts->errorString();
        qWarning().noquote() << "Text-to-speech engine"
                             << (name.isEmpty() ? QStringLiteral("(default)") : name)
                             << "unavailable:" << m_unavailableReason;
        delete tts;
    }
    if (m_tts == nullptr) {
        if (m_unavailableReason.isEmpty()) {
            m_unavailableReason = QStringLiteral("No text-to-speech engine is available");
        }
        return false;
    }
    connect(m_tts, &QTextToSpeech::stateChanged, this, &QtTtsWorker::onStateChanged);
    connect(m_tts, &QTextToSpeech::errorOccurred, this,
            [this](QTextToSpeech::ErrorReason, const QString& message) { onError(message); });
    applySettings();
    return true;
}

void QtTtsWorker::applySettings() {
    m_tts->setVolume(std::clamp(m_volume, 0.0, 1.0));
    m_tts->setPitch(qtPitch(m_pitch));
    m_tts->setRate(qtRate(m_rate));
    if (!m_languageTag.isEmpty()) {
        // Without a voice for the language the current voice stays; it reads the text as best
        // it can rather than not at all.
        const std::optional<QLocale> locale = bestLocale(m_languageTag, m_tts->availableLocales());
        if (locale && *locale != m_tts->locale()) {
            m_tts->setLocale(*locale);
        }
    }
}

void QtTtsWorker::setVolume(double volume) {
    m_volume = volume;
    if (m_tts != nullptr)
        m_tts->setVolume(std::clamp(volume, 0.0, 1.0));
}

void QtTtsWorker::setPitch(double pitch) {
    m_pitch = pitch;
    if (m_tts != nullptr)
        m_tts->setPitch(qtPitch(pitch));
}

void QtTtsWorker::setRate(double rate) {
    m_rate = rate;
    if (m_tts != nullptr)
        m_tts->setRate(qtRate(rate));
}

void QtTtsWorker::setLanguage(const QString& languageTag) {
    m_languageTag = languageTag;
    if (m_tts != nullptr)
        applySettings();
}

void QtTtsWorker::speak(const QString& text, quint64 utterance) {
    if (!ensureEngine()) {
        Q_EMIT failed(utterance, m_unavailableReason);
        return;
    }
    cancelCurrent();
    m_utterance = utterance;
    m_sawSpeaking = false;
    m_tts->say(text);
}

void QtTtsWorker::stop() {
    m_utterance = 0;
    if (m_tts != nullptr)
        cancelCurrent();
}

void QtTtsWorker::pause() {
    // A paused utterance is never resumed (resuming speaks the text again), so it will not
    // complete for us.
    m_utterance = 0;
    if (m_tts != nullptr && m_tts->state() == QTextToSpeech::Speaking) {
        m_tts->pause();
    }
}

void QtTtsWorker::cancelCurrent() {
    const QTextToSpeech::State state = m_tts->state();
    if (state == QTextToSpeech::Speaking || state == QTextToSpeech::Paused) {
        m_staleUntilReady = true;
        m_tts->stop();
    }
}

void QtTtsWorker::onStateChanged(QTextToSpeech::State state) {
    if (m_staleUntilReady) {
        m_staleUntilReady = state != QTextToSpeech::Ready && state != QTextToSpeech::Error;
        return;
    }
    if (m_utterance == 0) {
        return;
    }
    switch (state) {
        case QTextToSpeech::Speaking:
            if (!m_sawSpeaking) {
                m_sawSpeaking = true;
                Q_EMIT started(m_utterance);
            }
            break;
        case QTextToSpeech::Ready:
            if (m_sawSpeaking) {
                Q_EMIT completed(std::exchange(m_utterance, 0));
            }
            break;
        case QTextToSpeech::Error:
            onError(m_tts->errorString());
            break;
        case QTextToSpeech::Paused:
            break;
    }
}

void QtTtsWorker::onError(const QString& message) {
    // One report per utterance: engines raise the error signal and the error state together,
    // sometimes more than once.
    if (m_utterance == 0) {
        return;
    }
    Q_EMIT failed(std::exchange(m_utterance, 0),
                  message.isEmpty() ? QStringLiteral("Text-to-speech failed") : message);
}
