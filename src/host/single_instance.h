#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One running Velmora per user and data folder. The first process listens on a local socket in
// the user's runtime folder (mode 0600, same user only); a later one hands its document (a file
// path or an http(s) address, or nothing to just raise the window) to it and ends.
// Main thread.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The most a hand-over message may hold; longer ones are dropped.
    static constexpr qint64 kMaxMessage = 16 * 1024;

    // A document handed over: an absolute path of an existing file, an http(s) address, or empty
    // (raise the window only).
    using DocumentHandler = std::function<void(const QString& document)>;

    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's path for this user and data folder.
    QString socketPath() const { return m_socketPath; }

    // Sends `document` to a running instance. True when one took it: this process should end.
    bool handOver(const QString& document, int timeoutMs = 3000);
    // Becomes the running instance. False when the socket could not be made (the program then
    // runs on without hand-over).
    bool listen(DocumentHandler handler);

    // The message for a document, and its reading; none for anything that is not a file path or
    // an http(s) address (or empty).
    static QByteArray encode(const QString& document);
    static std::optional<QString> decode(const QByteArray& message);

private:
    void accept();

    QString m_socketPath;
    std::unique_ptr<QLocalServer> m_server;
    DocumentHandler m_handler;
};
