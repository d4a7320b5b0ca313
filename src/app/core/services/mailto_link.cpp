#include "core/services/mailto_link.h"

#include <QByteArray>
#include <QRegularExpression>

QUrl MailtoLink::build(const QString& subject, const QString& body) {
    QString crlfBody = body;
    crlfBody.replace(QRegularExpression(QStringLiteral("\r?\n")), QStringLiteral("\r\n"));
    QByteArray encoded("mailto:");
    QByteArray separator("?");
    if (!subject.isEmpty()) {
        encoded += separator + "subject=" + QUrl::toPercentEncoding(subject);
        separator = "&";
    }
    if (!crlfBody.isEmpty()) {
        encoded += separator + "body=" + QUrl::toPercentEncoding(crlfBody);
    }
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}
