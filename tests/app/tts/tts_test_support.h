#pragma once

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

#include "core/services/analytics_service.h"
#include "features/reader/pdf/engine/pdf_document.h"
#include "features/reader/tts/engine/tts_engine.h"

namespace tts_tests {

// An engine that records what it is asked and finishes or fails an utterance when the test
// says so.
class FakeTtsEngine : public TtsEngine {
public:
    void setCompletionHandler(std::function<void()> handler) override {
        m_completion = std::move(handler);
    }
    void setErrorHandler(std::function<void(const QString&)> handler) override {
        m_error = std::move(handler);
    }
    void setVolume(double volume) override {
        if (failPreparation > 0) {
            --failPreparation;
            throw TtsEngineError("volume refused");
        }
        this->volume = volume;
    }
    void setPitch(double pitch) override { this->pitch = pitch; }
    void setLanguage(const QString& languageTag) override {
        if (failSettings)
            throw TtsEngineError("language refused");
        languages.append(languageTag);
    }
    void setRate(double rate) override {
        if (failSettings)
            throw TtsEngineError("rate refused");
        rates.push_back(rate);
    }
    void speak(const QString& text) override {
        if (!speakFailure.isEmpty())
            throw TtsEngineError(speakFailure.toStdString());
        spoken.append(text);
    }
    void stop() override {
        if (failSettings)
            throw TtsEngineError("stop refused");
        ++stops;
    }
    void pause() override {
        if (failSettings)
            throw TtsEngineError("pause refused");
        ++pauses;
    }

    // What the platform engine would report.
    void complete() {
        if (m_completion)
            m_completion();
    }
    void fail(const QString& message) {
        if (m_error)
            m_error(message);
    }
    bool hasHandlers() const { return m_completion && m_error; }

    QStringList spoken;
    QStringList languages;
    std::vector<double> rates;
    double volume = -1;
    double pitch = -1;
    int stops = 0;
    int pauses = 0;
    int failPreparation = 0;  // how many setVolume calls throw
    bool failSettings = false;
    QString speakFailure;  // non-empty: speak throws with this text

private:
    std::function<void()> m_completion;
    std::function<void(const QString&)> m_error;
};

// Keeps the events it is given instead of sending them.
class RecordingAnalytics : public AnalyticsService {
public:
    void logEvent(const QString& name, const platform::EventParameters& parameters) override {
        events.push_back({name, parameters});
    }
    // The "action" of each read-aloud event, in order.
    QStringList ttsActions() const {
        QStringList actions;
        for (const auto& [name, parameters] : events) {
            if (name != QStringLiteral("reader_tts_action"))
                continue;
            for (const auto& [key, value] : parameters) {
                if (key == QStringLiteral("action"))
                    actions.append(value.toString());
            }
        }
        return actions;
    }
    std::vector<std::pair<QString, platform::EventParameters>> events;
};

// A PDF with one page per entry; an empty entry makes a page without text.
inline std::shared_ptr<PdfDocument> writePdf(const QString& path, const QStringList& pages) {
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        painter.setFont(font);
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            if (!pages[i].isEmpty())
                painter.drawText(40, 60, pages[i]);
        }
    }
    return PdfDocument::open(path).document;
}

}  // namespace tts_tests
