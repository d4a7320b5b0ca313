#include "host/single_instance.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QUrl>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/utils/file_path_codec.h"

namespace {

constexpr char kMagic[] = "VELMORA-OPEN 1\n";
constexpr char kAccepted[] = "OK\n";

QString runtimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return runtime;
    }
    // Qt makes this folder private to the user (0700) when it has to.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// The peer is this user: anyone else cannot reach a 0600 socket in a 0700 folder anyway, and
// this holds even where the folder is not private.
bool sameUser(QLocalSocket* socket) {
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == ::getuid();
}

bool isWebAddress(const QString& text) {
    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://"))) {
        return false;
    }
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

bool isExistingFile(const QString& path) {
    struct stat status {};
    return path.startsWith(QLatin1Char('/')) && ::stat(FilePathCodec::toNative(path).constData(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

}  // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent) : QObject(parent) {
    const QString folder = QDir(dataFolder).absolutePath();
    const QByteArray key = QCryptographicHash::hash(FilePathCodec::toNative(folder), QCryptographicHash::Sha256).toHex();
    m_socketPath = QDir(runtimeFolder()).filePath(QStringLiteral("velmora-") + QString::fromLatin1(key.left(16)) +
                                                  QStringLiteral(".socket"));
}

SingleInstance::~SingleInstance() = default;

QByteArray SingleInstance::encode(const QString& document) {
    // Paths keep every byte of their names.
    return QByteArray(kMagic) + FilePathCodec::toNative(document) + '\n';
}

std::optional<QString> SingleInstance::decode(const QByteArray& message) {
    if (!message.startsWith(kMagic) || !message.endsWith('\n') || message.size() > kMaxMessage) {
        return std::nullopt;
    }
    const QByteArray body = message.mid(qsizetype(sizeof kMagic) - 1).chopped(1);
    if (body.contains('\n') || body.contains('\0')) {
        return std::nullopt;
    }
    const QString document = FilePathCodec::fromNative(body);
    if (document.isEmpty() || isWebAddress(document) || isExistingFile(document)) {
        return document;
    }
    return std::nullopt;
}

bool SingleInstance::handOver(const QString& document, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs)) {
        return false;
    }
    socket.write(encode(document));
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return false;
    }
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs)) {
        answer += socket.read(64);
    }
    return answer == kAccepted;
}

bool SingleInstance::listen(DocumentHandler handler) {
    m_handler = std::move(handler);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        // A socket left by a process that died: nobody answers on it, so it can go.
        QLocalSocket probe;
        probe.connectToServer(m_socketPath);
        if (probe.waitForConnected(500)) {
            qWarning().noquote() << "Another Velmora answers on" << m_socketPath << "; running without hand-over";
            return false;
        }
        QLocalServer::removeServer(m_socketPath);
        if (!m_server->listen(m_socketPath)) {
            qWarning().noquote() << "Cannot listen on" << m_socketPath << ":" << m_server->errorString();
            return false;
        }
    }
    ::chmod(FilePathCodec::toNative(m_socketPath).constData(), S_IRUSR | S_IWUSR);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!sameUser(socket)) {
            socket->abort();
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->read(kMaxMessage + 1 - buffer->size()));
            if (buffer->size() > kMaxMessage) {
                socket->abort();
                return;
            }
            if (!buffer->endsWith('\n') || buffer->count('\n') < 2) {
                return;  // the magic line, then the document line
            }
            const std::optional<QString> document = decode(*buffer);
            if (!document) {
                qWarning().noquote() << "A hand-over that is neither a file nor a web address was ignored";
                socket->abort();
                return;
            }
            socket->write(kAccepted);
            socket->disconnectFromServer();
            if (m_handler) {
                m_handler(*document);
            }
        });
    }
}
