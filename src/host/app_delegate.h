#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "engine/binary_messenger.h"
#include "engine/encodable_value.h"
#include "engine/method_channel.h"

// The host's side of the two method channels and of the documents the desktop hands over.
// Before the library asks for its initial document, only the latest document is kept; after
// that every document is sent at once and the window is brought to the front.
// Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    static constexpr const char* externalDocumentsChannelName =
        "com.app.velmora/external_documents";
    static constexpr const char* defaultReaderChannelName = "com.app.velmora/default_reader";
    // The program's desktop-file id: its identity in the desktop's MIME associations.
    static constexpr const char* desktopFileId = "com.app.velmora.desktop";

    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // Remembers the window every time; creates the channels once.
    void setupChannels(QWidget* window, engine::BinaryMessenger* messenger);

    // After launch: hands over the first document named on the command line, unless the desktop
    // already handed one over. `arguments` are the arguments after the program path.
    void applicationDidFinishLaunching(const QStringList& arguments);

    // The document the command line names: the first argument that is not an option and is an
    // http(s) address, a file: address or the path of an existing file (made absolute).
    static std::optional<QString> firstDocument(const QStringList& arguments);
    // The arguments that name neither an existing file nor a web address (options aside).
    static QStringList unusableDocuments(const QStringList& arguments);
    // A document in firstDocument()'s form: an http(s) address or a file path.
    void openDocument(const QString& document);

    // Addresses from the desktop (file manager, a second launch, the command line).
    void openUrls(const QList<QUrl>& addresses);
    void openFile(const QString& path);
    void handleOpenUrl(const QUrl& address);
    void sendOrQueueDocument(engine::EncodableMap document);
    void bringWindowToFront();

    bool isExternalSession() const { return m_isExternalSession; }
    bool isLibraryReady() const { return m_isLibraryReady; }
    const std::optional<engine::EncodableMap>& initialDocument() const { return m_initialDocument; }
    bool hasChannels() const { return m_externalDocumentChannel != nullptr; }

    // How the application is asked to quit; queued on the event loop by default so the reply of
    // finishExternalActivity reaches the library first.
    void setQuitAction(std::function<void()> quit) { m_quit = std::move(quit); }

private:
    void handleExternalDocumentsCall(const engine::MethodCall& call,
                                     const engine::MethodResultSink& result);
    void handleDefaultReaderCall(const engine::MethodCall& call,
                                 const engine::MethodResultSink& result);

    std::optional<engine::EncodableMap> m_initialDocument;
    std::unique_ptr<engine::MethodChannel> m_externalDocumentChannel;
    std::unique_ptr<engine::MethodChannel> m_defaultReaderChannel;
    bool m_isExternalSession = false;
    bool m_isLibraryReady = false;
    QPointer<QWidget> m_mainWindow;
    std::function<void()> m_quit;
};
