#pragma once

#include "platform/firebase/telemetry_sink.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

#include <stdexcept>
#include <vector>

// Keeps what the Firebase facilities deliver, in order.
class RecordingTelemetrySink : public platform::TelemetrySink {
public:
    struct Event {
        QString name;
        std::optional<platform::EventParameters> parameters;

        QStringList parameterNames() const {
            QStringList names;
            for (const auto& entry : parameters.value_or(platform::EventParameters{})) {
                names.append(entry.first);
            }
            return names;
        }
        QVariant value(const QString& key) const {
            for (const auto& [name, value] : parameters.value_or(platform::EventParameters{})) {
                if (name == key) {
                    return value;
                }
            }
            return {};
        }
    };

    void eventLogged(const QString& name,
                     const std::optional<platform::EventParameters>& parameters) override {
        if (failEvents) {
            throw std::runtime_error("sink failure");
        }
        events.push_back({name, parameters});
    }
    void errorRecorded(const platform::RecordedError& error) override { errors.push_back(error); }
    void uiErrorRecorded(const QString& details) override { uiErrors.append(details); }

    bool failEvents = false;
    std::vector<Event> events;
    std::vector<platform::RecordedError> errors;
    QStringList uiErrors;
};

// Collects the log messages written while it exists (telemetry debug lines included).
class LogCapture {
public:
    struct Message {
        QtMsgType type;
        QString text;
    };

    LogCapture() {
        s_messages.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("velmora.telemetry.debug=true"));
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }

    const std::vector<Message>& messages() const { return s_messages; }
    bool contains(const QString& text, QtMsgType type) const {
        for (const Message& message : s_messages) {
            if (message.type == type && message.text.contains(text)) {
                return true;
            }
        }
        return false;
    }
    bool anyContains(const QString& text) const {
        for (const Message& message : s_messages) {
            if (message.text.contains(text)) {
                return true;
            }
        }
        return false;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        s_messages.push_back({type, text});
    }

    static inline std::vector<Message> s_messages;
    QtMessageHandler m_previous = nullptr;
};
