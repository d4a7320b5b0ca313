#include "core/services/external_document_coordinator.h"

#include "core/utils/channel_call.h"
#include "engine/binary_messenger.h"
#include "platform/platform_registry.h"

std::shared_ptr<engine::MethodChannel> ExternalDocumentCoordinator::createChannel() {
    auto messenger = platform::PlatformRegistry::instance().get<engine::BinaryMessenger>();
    if (!messenger) {
        return nullptr;
    }
    return std::make_shared<engine::MethodChannel>(messenger.get(),
                                                   QString::fromLatin1(kChannelName));
}

ExternalDocumentCoordinator::ExternalDocumentCoordinator(
    std::shared_ptr<engine::MethodChannel> channel)
    : m_channel(std::move(channel)) {}

QCoro::Task<void> ExternalDocumentCoordinator::initialize() {
    if (m_initialized) {
        co_return;
    }
    m_initialized = true;
    if (!m_channel) {
        co_return;
    }
    m_channel->setMethodCallHandler(
        [this](const engine::MethodCall& call, engine::MethodResultSink result) {
            handleCall(call, result);
        });
    const engine::MethodResult reply = co_await callMethod(*m_channel, "getInitialDocument");
    if (reply.isSuccess()) {
        if (const auto* map = reply.value().getIf<engine::EncodableMap>(); map && !map->empty()) {
            m_pendingInitialDocument = *map;
        }
    }
}

std::optional<engine::EncodableMap> ExternalDocumentCoordinator::takePendingInitialDocument() {
    return std::exchange(m_pendingInitialDocument, std::nullopt);
}

void ExternalDocumentCoordinator::handleCall(const engine::MethodCall& call,
                                             const engine::MethodResultSink& result) {
    // Documents handed over while the app runs are opened by the reader routes once they exist;
    // every host call is answered with null.
    result.success();
}
