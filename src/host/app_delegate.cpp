#include "host/app_delegate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

// A command-line argument that names a document: an http(s) link, a file: address, or the path
// of an existing file (relative paths against the working directory). Folders are not documents.
std::optional<QUrl> documentAddress(const QString& argument) {
    if (argument.startsWith(QStringLiteral("http://")) ||
        argument.startsWith(QStringLiteral("https://"))) {
        const QUrl url(argument);
        return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
    }
    QString path = argument;
    if (argument.startsWith(QStringLiteral("file:"))) {
        path = QUrl(argument).toLocalFile();
    }
    const QFileInfo info(QDir::current(), path);
    if (path.isEmpty() || !info.exists() || info.isDir()) {
        return std::nullopt;
    }
    return QUrl::fromLocalFile(info.absoluteFilePath());
}

}  // namespace

AppDelegate::AppDelegate(QObject* parent) : QObject(parent) {
    m_quit = [] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    };
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::setupChannels(QWidget* window, engine::BinaryMessenger* messenger) {
    m_mainWindow = window;
    if (m_externalDocumentChannel) {
        return;
    }
    QPointer<AppDelegate> self(this);
    m_externalDocumentChannel = std::make_unique<engine::MethodChannel>(
        messenger, QString::fromLatin1(externalDocumentsChannelName));
    m_externalDocumentChannel->setMethodCallHandler(
        [self](const engine::MethodCall& call, engine::MethodResultSink result) {
            if (self) {
                self->handleExternalDocumentsCall(call, result);
            }
        });
    m_defaultReaderChannel = std::make_unique<engine::MethodChannel>(
        messenger, QString::fromLatin1(defaultReaderChannelName));
    m_defaultReaderChannel->setMethodCallHandler(
        [self](const engine::MethodCall& call, engine::MethodResultSink result) {
            if (self) {
                self->handleDefaultReaderCall(call, result);
            }
        });
}

void AppDelegate::handleExternalDocumentsCall(const engine::MethodCall& call,
                                              const engine::MethodResultSink& result) {
    if (call.method == "getInitialDocument") {
        m_isLibraryReady = true;
        std::optional<engine::EncodableMap> document = std::exchange(m_initialDocument, {});
        result.success(document ? engine::EncodableValue(std::move(*document))
                                : engine::EncodableValue());
    } else if (call.method == "finishExternalActivity") {
        m_isExternalSession = false;
        result.success();
        if (m_quit) {
            m_quit();
        }
    } else if (call.method == "isExternalSession") {
        result.success(m_isExternalSession);
    } else {
        result.notImplemented();
    }
}

void AppDelegate::handleDefaultReaderCall(const engine::MethodCall& call,
                                          const engine::MethodResultSink& result) {
    // The default-viewer queries are answered once the desktop integration lands; until then the
    // library sees them as unanswered, which it treats as a failure.
    result.notImplemented();
}

void AppDelegate::applicationDidFinishLaunching(const QStringList& arguments) {
    if (m_initialDocument) {
        return;
    }
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'-')) {
            continue;
        }
        if (const std::optional<QUrl> address = documentAddress(argument)) {
            handleOpenUrl(*address);
            return;
        }
    }
}

void AppDelegate::openUrls(const QList<QUrl>& addresses) {
    for (const QUrl& address : addresses) {
        handleOpenUrl(address);
    }
}

void AppDelegate::openFile(const QString& path) {
    handleOpenUrl(QUrl::fromLocalFile(path));
}

void AppDelegate::handleOpenUrl(const QUrl& address) {
    const bool cold = !m_isLibraryReady;
    const QString scheme = address.scheme();
    if (scheme == u"http" || scheme == u"https") {
        engine::EncodableMap document;
        document.set("type", "url");
        document.set("url", address.toString(QUrl::FullyEncoded).toStdString());
        document.set("mimeType", "application/pdf");
        document.set("isExternal", cold);
        document.set("isColdLaunch", cold);
        sendOrQueueDocument(std::move(document));
        return;
    }
    if (address.isLocalFile()) {
        const QString path = address.toLocalFile();
        const QFileInfo info(path);
        const qint64 size = info.exists() ? info.size() : 0;
        engine::EncodableMap document;
        document.set("type", "local");
        document.set("path", path.toStdString());
        document.set("name", info.fileName().toStdString());
        document.set("size", engine::EncodableValue(std::int64_t{size}));
        document.set("isExternal", cold);
        document.set("isColdLaunch", cold);
        sendOrQueueDocument(std::move(document));
    }
    // Any other scheme is dropped.
}

void AppDelegate::sendOrQueueDocument(engine::EncodableMap document) {
    const engine::EncodableValue* coldLaunch = document.find(std::string_view("isColdLaunch"));
    if (coldLaunch && coldLaunch->is<bool>()) {
        if (coldLaunch->get<bool>()) {
            m_isExternalSession = true;
        }
    } else if (!m_isLibraryReady) {
        m_isExternalSession = true;
    }

    if (m_isLibraryReady && m_externalDocumentChannel) {
        m_externalDocumentChannel->invokeMethod("onDocumentOpened", std::move(document));
        bringWindowToFront();
        return;
    }
    m_initialDocument = std::move(document);
}

void AppDelegate::bringWindowToFront() {
    QWidget* window = m_mainWindow;
    if (!window) {
        return;
    }
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->activateWindow();
}
