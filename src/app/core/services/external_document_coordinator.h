#pragma once

#include <QCoroTask>

#include <memory>
#include <optional>

#include "engine/encodable_value.h"
#include "engine/method_channel.h"

// Receives the documents the host hands over on the external-documents channel.
// At start-up it asks the host once for a document that arrived before the library ran and keeps
// it as the pending document for the shell to open.
class ExternalDocumentCoordinator {
public:
    static constexpr const char* kChannelName = "com.app.velmora/external_documents";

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

private:
    void handleCall(const engine::MethodCall& call, const engine::MethodResultSink& result);

    std::shared_ptr<engine::MethodChannel> m_channel;
    std::optional<engine::EncodableMap> m_pendingInitialDocument;
    bool m_initialized = false;
};
