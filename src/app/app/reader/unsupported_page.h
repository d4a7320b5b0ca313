#pragma once

#include "core/navigation/route_page.h"

// Shown when "/reader" gets a document or link that no reader takes. Its texts are the same in
// every language.
class UnsupportedPage : public RoutePage {
    Q_OBJECT
public:
    explicit UnsupportedPage(const QString& message, QWidget* parent = nullptr);
    QString message() const { return m_message; }
    // Alone on the stack (a document handed over at launch), back leads home rather than nowhere.
    bool handleBack() override;

private:
    QString m_message;
};
