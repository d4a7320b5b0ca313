#pragma once

// A loopback HTTP server for the web resolvers' tests. It also serves as the client's HTTP
// proxy, so addresses on made-up hosts ("drive.velmora.test") reach it with their host intact.
#include <QByteArray>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

#include "core/web/google_hosts.h"

namespace web_tests {

struct Answer {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QByteArray location;
    QByteArray disposition;
    bool cut = false;   // announce the whole length, send half, then close
    bool hang = false;  // headers and half the body, then nothing more
};

class WebServer {
public:
    WebServer() {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
        m_server.listen(QHostAddress::LocalHost);
        m_manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_server.serverPort()));
    }
    // `address` is "host/path?query" as the client asks for it.
    void route(const QByteArray& address, Answer answer) { m_routes.insert(address, std::move(answer)); }
    QNetworkAccessManager* manager() { return &m_manager; }
    // The addresses asked for, in order, and the last request's headers.
    QList<QByteArray> asked() const { return m_asked; }
    QByteArray lastRequest() const { return m_lastRequest; }

    // The Google hosts the tests use, served over plain http.
    static GoogleHosts::Values hosts() {
        return {QStringLiteral("http"), QStringLiteral("drive.velmora.test"), QStringLiteral("docs.velmora.test"),
                QStringLiteral("velmora.test"), QStringLiteral("accounts.velmora.test")};
    }

private:
    void accept() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (!buffer->contains("\r\n\r\n") || socket->property("answered").toBool()) {
                    return;
                }
                socket->setProperty("answered", true);
                m_lastRequest = *buffer;
                QByteArray target = buffer->left(buffer->indexOf("\r\n")).split(' ').value(1);
                // A proxy request names the whole address.
                if (target.startsWith("http://")) {
                    target = target.mid(7);
                }
                m_asked.append(target);
                const Answer answer = m_routes.value(target, Answer{404, "text/plain", "not here"});
                QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
                if (!answer.location.isEmpty()) head += "Location: " + answer.location + "\r\n";
                if (!answer.contentType.isEmpty()) head += "Content-Type: " + answer.contentType + "\r\n";
                if (!answer.disposition.isEmpty()) head += "Content-Disposition: " + answer.disposition + "\r\n";
                head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
                if (answer.hang) {
                    socket->write(head + answer.body.left(answer.body.size() / 2));
                    return;  // stays open until the client goes
                }
                if (answer.cut) {
                    socket->write(head + answer.body.left(answer.body.size() / 2));
                    socket->flush();
                    QTimer::singleShot(50, socket, [socket] { socket->abort(); });
                    return;
                }
                socket->write(head + answer.body);
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QTcpServer m_server;
    QNetworkAccessManager m_manager;
    QHash<QByteArray, Answer> m_routes;
    QList<QByteArray> m_asked;
    QByteArray m_lastRequest;
};

}  // namespace web_tests
