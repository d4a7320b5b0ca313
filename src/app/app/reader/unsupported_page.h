#pragma once

#include "app/navigation/route_page.h"

class AppBar;

// Shown when "/reader" gets a document or link that no reader takes. Its texts are the same in
// every language.
class UnsupportedPage : public RoutePage {
    Q_OBJECT
public:
    explicit UnsupportedPage(const QString& message, QWidget* parent = nullptr);
    QString message() const { return m_message; }

private:
    QString m_message;
};
