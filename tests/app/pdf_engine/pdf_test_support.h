#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "features/reader/pdf/engine/pdf_document.h"

namespace pdf_tests {

// The committed fixtures (tests/fixtures/pdf/make_fixtures.py writes them).
inline QString fixture(const QString& name) {
    return QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/pdf/") + name;
}

// text.pdf: five pages of three or fewer lines; "velmora" in mixed case once on pages 1, 4
// and 5 and twice on page 3 (0-based pages 0, 3, 4 and 2).
inline std::shared_ptr<PdfDocument> openFixture(const QString& name, const QString& password = {}) {
    return PdfDocument::open(fixture(name), password).document;
}

// Runs the event loop until `done` holds; false after a generous limit.
inline bool waitUntil(const std::function<bool()>& done, int limitMs = 20000) {
    return QTest::qWaitFor(done, limitMs);
}

// A PDF of `pages` pages written by Qt, each with `lines` lines "Line <n> of page <p>" and,
// on every third page, the word "needle" twice.
inline bool writeGeneratedPdf(const QString& path, int pages, int lines = 20) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    if (!painter.isActive()) {
        return false;
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        for (int line = 0; line < lines; ++line) {
            QString text = QStringLiteral("Line %1 of page %2").arg(line + 1).arg(page + 1);
            if (page % 3 == 0 && (line == 2 || line == 7)) {
                text += QStringLiteral(" needle");
            }
            painter.drawText(40, 40 + line * 14, text);
        }
    }
    return painter.end();
}

// A loopback HTTP/1.1 server with fixed answers per path. Each answer is sent whole; without
// a length header the body ends with the connection.
class HttpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray location;     // for redirects
        bool sendLength = true;  // Content-Length, or none (the total is unknown)
        // The second half of the body 150 ms after the first (Qt reports progress at most
        // every 100 ms).
        bool inTwoParts = false;
    };

    HttpServer() {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
        m_server.listen(QHostAddress::LocalHost);
    }
    void route(const QByteArray& path, Answer answer) { m_routes.insert(path, answer); }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    // The paths asked for, in order.
    QList<QByteArray> paths() const { return m_paths; }

private:
    void accept() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (!buffer->contains("\r\n\r\n")) {
                    return;
                }
                const QByteArray path = buffer->left(buffer->indexOf("\r\n")).split(' ').value(1);
                // One answer per connection; a request sent after it is not read.
                buffer->clear();
                if (socket->property("answered").toBool()) {
                    return;
                }
                socket->setProperty("answered", true);
                m_paths.append(path);
                const Answer answer =
                    m_routes.value(path, Answer{404, QByteArrayLiteral("not here"), {}, true});
                QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
                if (!answer.location.isEmpty()) {
                    head += "Location: " + answer.location + "\r\n";
                }
                if (answer.sendLength) {
                    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
                }
                head += "Content-Type: application/pdf\r\nConnection: close\r\n\r\n";
                if (!answer.inTwoParts) {
                    socket->write(head + answer.body);
                    socket->disconnectFromHost();
                    return;
                }
                const qsizetype half = answer.body.size() / 2;
                socket->write(head + answer.body.left(half));
                QTimer::singleShot(150, socket, [socket, rest = answer.body.mid(half)] {
                    socket->write(rest);
                    socket->disconnectFromHost();
                });
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_routes;
    QList<QByteArray> m_paths;
};

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace pdf_tests
