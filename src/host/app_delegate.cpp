#include "host/app_delegate.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <sys/stat.h>

#include "core/utils/file_path_codec.h"
#include "host/desktop_defaults.h"

namespace {

// A command-line argument that names a document: an http(s) link, a file: address, or the path
// of an existing file (relative paths against the working directory). Folders are not documents.
// A path keeps every byte of the file's name (FilePathCodec), so it is passed on as a path, not
// as a URL, which would re-encode it as UTF-8.
struct DocumentArgument {
    std::optional<QUrl> link;
    QString path;
};

std::optional<DocumentArgument> documentArgument(const QString& argument) {
    if (argument.startsWith(QStringLiteral("http://")) ||
        argument.startsWith(QStringLiteral("https://"))) {
        const QUrl url(argument);
        return url.isValid() ? std::optional<DocumentArgument>(DocumentArgument{url, {}})
                             : std::nullopt;
    }
    QString path = argument;
    if (argument.startsWith(QStringLiteral("file:"))) {
        path = QUrl(argument).toLocalFile();
    }
    if (path.isEmpty()) {
        return std::nullopt;
    }
    if (!path.startsWith(u'/')) {
        path = QDir::currentPath() + u'/' + path;
    }
    struct stat status {};
    if (::stat(FilePathCodec::toNative(path).constData(), &status) != 0 ||
        S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    // Only the text is cleaned ("a/./b", "a//b"); no file name is decoded on the way.
    return DocumentArgument{std::nullopt, QDir::cleanPath(path)};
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
    if (call.method == "isDefaultPdfReader") {
        result.success(desktop_defaults::isDefaultPdfReader(QString::fromLatin1(desktopFileId)));
    } else if (call.method == "getPdfApps") {
        engine::EncodableList apps;
        for (const desktop_defaults::PdfApp& app : desktop_defaults::pdfApps(QString::fromLatin1(desktopFileId))) {
            engine::EncodableMap map;
            map.set("appName", app.appName.toStdString());
            map.set("packageName", app.packageName.toStdString());
            map.set("isCurrent", app.isCurrent);
            apps.push_back(engine::EncodableValue(std::move(map)));
        }
        result.success(engine::EncodableValue(std::move(apps)));
    } else if (call.method == "openDefaultAppSettings") {
        desktop_defaults::openDefaultAppSettings();
        result.success();
    } else {
        result.notImplemented();
    }
}

std::optional<QString> AppDelegate::firstDocument(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'-')) {
            continue;
        }
        if (const std::optional<DocumentArgument> document = documentArgument(argument)) {
            return document->link ? document->link->toString(QUrl::FullyEncoded) : document->path;
        }
    }
    return std::nullopt;
}

QStringList AppDelegate::unusableDocuments(const QStringList& arguments) {
    QStringList unusable;
    for (const QString& argument : arguments) {
        if (!argument.startsWith(u'-') && !documentArgument(argument)) unusable.append(argument);
    }
    return unusable;
}

void AppDelegate::openDocument(const QString& document) {
    if (document.startsWith(QStringLiteral("http://")) || document.startsWith(QStringLiteral("https://"))) {
        handleOpenUrl(QUrl(document));
    } else if (!document.isEmpty()) {
        openFile(document);
    }
}

void AppDelegate::applicationDidFinishLaunching(const QStringList& arguments) {
    if (m_initialDocument) {
        return;
    }
    if (const std::optional<QString> document = firstDocument(arguments)) {
        openDocument(*document);
    }
}

void AppDelegate::openUrls(const QList<QUrl>& addresses) {
    for (const QUrl& address : addresses) {
        handleOpenUrl(address);
    }
}

void AppDelegate::openFile(const QString& path) {
    struct stat status {};
    const qint64 size = ::stat(FilePathCodec::toNative(path).constData(), &status) == 0
                            ? static_cast<qint64>(status.st_size)
                            : 0;
    const bool cold = !m_isLibraryReady;
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    engine::EncodableMap document;
    document.set("type", "local");
    // Channel texts are UTF-8; the stored-text form keeps bytes of names that are not.
    document.set("path", FilePathCodec::toStoredText(path).toStdString());
    document.set("name", FilePathCodec::displayText(name).toStdString());
    document.set("size", engine::EncodableValue(std::int64_t{size}));
    document.set("isExternal", cold);
    document.set("isColdLaunch", cold);
    sendOrQueueDocument(std::move(document));
}

void AppDelegate::handleOpenUrl(const QUrl& address) {
    const bool cold = !m_isLibraryReady;
    const QString scheme = address.scheme();
    if (scheme == u"http" || scheme == u"https") {
        engine::EncodableMap document;
        document.set("type", "url");
        document.set("url", address.toString(QUrl::FullyEncoded).toStdString());
        // No MIME type claimed: the library's link detector then picks the reader (the PDF
        // reader when it recognises nothing), so a spreadsheet or Word address is not sent to
        // the PDF reader.
        document.set("mimeType", "");
        document.set("isExternal", cold);
        document.set("isColdLaunch", cold);
        sendOrQueueDocument(std::move(document));
        return;
    }
    if (address.isLocalFile()) {
        openFile(address.toLocalFile());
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
