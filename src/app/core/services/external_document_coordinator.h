#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

#include "engine/encodable_value.h"
#include "engine/method_channel.h"
#include "core/documents/document_entity.h"

// Receives the documents the host hands over on the external-documents channel and opens them in
// the reader route. At start-up it asks the host once for a document that arrived before the
// library ran and keeps it as the pending document for the splash page to open. UI thread only.
class ExternalDocumentCoordinator {
public:
    static constexpr const char* kChannelName = "com.app.velmora/external_documents";

    enum class Navigation { go, push };
    // Shows a route: `go` replaces the whole navigation, `push` opens above the current screen.
    using RouteOpener =
        std::function<void(Navigation navigation, const QString& path, const QVariant& extra)>;

    // The external-documents channel on the host's messenger (from the platform registry);
    // nullptr when the host registered no messenger.
    static std::shared_ptr<engine::MethodChannel> createChannel();

    explicit ExternalDocumentCoordinator(std::shared_ptr<engine::MethodChannel> channel);

    // Installs the call handler and asks for the initial document. Runs once; never fails.
    QCoro::Task<void> initialize();

    bool isInitialized() const { return m_initialized; }
    const std::optional<engine::EncodableMap>& pendingInitialDocument() const {
        return m_pendingInitialDocument;
    }
    // Takes the pending document and clears it.
    std::optional<engine::EncodableMap> takePendingInitialDocument();

    // Opens the pending document, if any; it counts as external unless its map says otherwise.
    // False when there was none or it could not be opened; either way it is no longer pending.
    bool handleInitialDocument();
    // The document that was opened; none when the map is unusable or opening failed.
    std::optional<DocumentEntity> handleDocumentData(const engine::EncodableMap& map,
                                                     bool isExternal);
    // The document a host map describes, with the current time as its modification time.
    static std::optional<DocumentEntity> processDocumentData(const engine::EncodableMap& map);
    // Records the document as recent, then opens "/reader": an external document replaces the
    // whole navigation, any other opens above the current screen.
    void openDocument(const DocumentEntity& document, bool isExternal);
    // Ends an external session: the host quits on this call. Without an answer from the host the
    // window is closed, or else the event loop is left with code 0. Returns at once.
    void finishExternalActivity();

    // Replaces the router calls (tests observe what is opened without a window).
    void setRouteOpener(RouteOpener opener) { m_openRoute = std::move(opener); }

private:
    void handleCall(const engine::MethodCall& call, const engine::MethodResultSink& result);
    static void closeApplicationWindow();

    std::shared_ptr<engine::MethodChannel> m_channel;
    std::optional<engine::EncodableMap> m_pendingInitialDocument;
    bool m_initialized = false;
    RouteOpener m_openRoute;
};
