#pragma once

#include <QString>
#include <QUrl>

// A mailto: address without recipient that opens the mail program with a subject and a body.
class MailtoLink {
public:
    // Line breaks in the body become CRLF, as mail wants; every reserved character is escaped so
    // that "&", "=", "+" and "#" in the texts reach the mail program unchanged.
    static QUrl build(const QString& subject, const QString& body);
};
