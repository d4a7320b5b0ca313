// DownloadService: redirects by hand, streaming to a file, failures leave no file, a context that
// goes away stops everything, and a fast body does not pile up in memory.
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "app/documents/document_test_support.h"
#include "app/pdf_engine/pdf_test_support.h"
#include "core/services/download_service.h"

using document_tests::awaitTask;
using pdf_tests::HttpServer;
using Status = DownloadService::Status;

namespace {

// Sends one large body as fast as loopback takes it, from a thread of its own, so the
// receiving side is the only thing that can slow it down.
class FloodServer {
public:
    explicit FloodServer(qint64 bodySize) : m_bodySize(bodySize) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FloodServer() {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/big.pdf").arg(m_port)); }

private:
    void serve() {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        char request[4096];
        (void)::recv(client, request, sizeof request, 0);
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: " +
                                QByteArray::number(m_bodySize) + "\r\nConnection: close\r\n\r\n%PDF-1.4\n";
        bool ok = ::send(client, head.constData(), head.size(), MSG_NOSIGNAL) == head.size();
        const QByteArray block(1 << 20, 'x');
        for (qint64 sent = 9; ok && sent < m_bodySize; sent += block.size()) {
            const qint64 size = std::min<qint64>(block.size(), m_bodySize - sent);
            ok = ::send(client, block.constData(), size, MSG_NOSIGNAL) == size;
        }
        ::close(client);
    }

    qint64 m_bodySize;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return status.readAll().split(' ').value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

class DownloadServiceTest : public ::testing::Test {
protected:
    DownloadService::Request request(const QString& path) {
        DownloadService::Request request;
        request.url = QUrl(m_server.url(path));
        request.folder = m_folder.path();
        request.progress = [this](qint64 received, std::optional<qint64> total) {
            m_progress.append({received, total});
        };
        return request;
    }
    QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files); }

    QTemporaryDir m_folder;
    HttpServer m_server;
    QList<std::pair<qint64, std::optional<qint64>>> m_progress;
    DownloadService m_service;
};

TEST_F(DownloadServiceTest, FollowsEachHopByHandAndWritesTheBody) {
    const QByteArray body = QByteArray("%PDF-1.4\n") + QByteArray(5000, 'a');
    m_server.route("/a", {302, {}, "/b", true});
    m_server.route("/b", {301, {}, "/files/c.pdf", true});
    m_server.route("/files/c.pdf", {200, body, {}, true, true});
    QList<std::pair<QString, QString>> hops;
    DownloadService::Request r = request("/a");
    r.onRedirect = [&hops](const QUrl& from, const QUrl& to) {
        hops.append({from.path(), to.path()});
        return true;
    };
    const DownloadService::Result result = awaitTask(m_service.download(r));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_EQ(hops, (QList<std::pair<QString, QString>>{{"/a", "/b"}, {"/b", "/files/c.pdf"}}));
    EXPECT_EQ(pdf_tests::readFile(result.filePath), body);
    EXPECT_EQ(result.size, body.size());
    EXPECT_EQ(result.head, body.left(DownloadService::kHeadSize));
    EXPECT_EQ(result.response.status, 200);
    EXPECT_EQ(result.response.contentType, "application/pdf");
    EXPECT_EQ(result.response.url.path(), "/files/c.pdf");
    ASSERT_GE(m_progress.size(), 2);  // the body came in two parts
    EXPECT_EQ(m_progress.last(), std::make_pair(qint64(body.size()), std::optional<qint64>(body.size())));
}

// Every way of failing: the status, and that no file is left behind.
TEST_F(DownloadServiceTest, FailuresLeaveNoFile) {
    m_server.route("/loop1", {302, {}, "/loop2", true});
    m_server.route("/loop2", {302, {}, "/loop1", true});
    m_server.route("/elsewhere", {302, {}, "file:///etc/passwd", true});
    m_server.route("/page", {200, "<html>sign in</html>", {}, true});
    m_server.route("/refused", {302, {}, "/page", true});

    struct Case {
        const char* path;
        Status status;
        std::function<void(DownloadService::Request&)> adjust;
    };
    const QList<Case> cases{
        {"/missing", Status::httpError, {}},
        {"/loop1", Status::tooManyRedirects, [](auto& r) { r.maxRedirects = 3; }},
        {"/elsewhere", Status::refused, {}},
        {"/refused", Status::refused, [](auto& r) { r.onRedirect = [](const QUrl&, const QUrl&) { return false; }; }},
        {"/page", Status::refused, [](auto& r) {
             r.checkResponse = [](const DownloadService::Response& response) -> std::optional<QString> {
                 return response.url.path() == "/page" ? std::optional<QString>("not a document") : std::nullopt;
             };
         }},
    };
    for (const Case& c : cases) {
        DownloadService::Request r = request(QString::fromLatin1(c.path));
        if (c.adjust) c.adjust(r);
        const DownloadService::Result result = awaitTask(m_service.download(r));
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_FALSE(result.errorText.isEmpty()) << c.path;
        EXPECT_TRUE(result.filePath.isEmpty()) << c.path;
        EXPECT_TRUE(files().isEmpty()) << c.path;
    }
}

TEST_F(DownloadServiceTest, AServerThatNeverAnswersTimesOut) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    DownloadService::Request r;
    r.url = QUrl(QStringLiteral("http://127.0.0.1:%1/x.pdf").arg(silent.serverPort()));
    r.folder = m_folder.path();
    r.connectTimeout = std::chrono::milliseconds(200);
    const DownloadService::Result result = awaitTask(m_service.download(r));
    EXPECT_EQ(result.status, Status::timedOut);
    EXPECT_TRUE(files().isEmpty());
}

// The context's own destructor runs before QObject's; nothing may reach it from then on, and the
// partial file goes.
TEST_F(DownloadServiceTest, AContextThatGoesAwayStopsTheDownloadAndItsCallbacks) {
    struct Screen : QObject {
        bool* dying;
        explicit Screen(bool* flag) : dying(flag) {}
        ~Screen() override { *dying = true; }
    };
    bool dying = false;
    int callsWhileDying = 0;
    auto* screen = new Screen(&dying);
    m_server.route("/slow.pdf", {200, QByteArray("%PDF-1.4\n") + QByteArray(200000, 'b'), {}, true, true});
    DownloadService::Request r = request("/slow.pdf");
    r.context = screen;
    r.progress = [&](qint64, std::optional<qint64>) {
        if (dying) ++callsWhileDying;
        // The first part is in: leave, as a user going back while the download runs.
        if (!dying) QTimer::singleShot(0, screen, [screen] { delete screen; });
    };
    const DownloadService::Result result = awaitTask(m_service.download(r));
    EXPECT_EQ(result.status, Status::cancelled);
    EXPECT_EQ(callsWhileDying, 0);
    EXPECT_TRUE(files().isEmpty());
}

// A consumer slower than the link must not make the reply buffer the whole body.
TEST_F(DownloadServiceTest, AFastBodyIsStreamedWithFlatMemory) {
    constexpr qint64 kBody = 256LL << 20;
    FloodServer server(kBody);
    DownloadService::Request r;
    r.url = server.url();
    r.folder = m_folder.path();
    const qint64 before = residentBytes();
    qint64 peak = before;
    r.progress = [&peak](qint64, std::optional<qint64>) {
        peak = std::max(peak, residentBytes());
        QThread::usleep(1000);  // a slow disk
    };
    const DownloadService::Result result = awaitTask(m_service.download(r));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_EQ(QFileInfo(result.filePath).size(), kBody);
    EXPECT_LT(peak - before, 32LL << 20) << "grew by " << (peak - before) / (1 << 20) << " MiB";
}

}  // namespace
