#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// Failure of a Firebase call, with the short code the services use ("no-app", "duplicate-app",
// "unavailable", ...).
class FirebaseException : public std::runtime_error {
public:
    FirebaseException(const QString& code, const QString& message)
        : std::runtime_error(QStringLiteral("[%1] %2").arg(code, message).toStdString()),
          m_code(code) {}

    const QString& code() const { return m_code; }

private:
    QString m_code;
};

}  // namespace platform
