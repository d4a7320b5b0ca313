#include "core/services/default_reader_service.h"

#include <stdexcept>

#include "core/storage/settings_keys.h"
#include "core/utils/channel_call.h"
#include "engine/binary_messenger.h"
#include "engine/method_channel.h"
#include "engine/qvariant_conversion.h"
#include "platform/platform_registry.h"

namespace {

// A call whose answer is neither a value nor the host's own error.
[[noreturn]] void failUnanswered(const char* method) {
    throw std::runtime_error(std::string("No answer to ") + method + " on " +
                             DefaultReaderService::kChannelName);
}

}  // namespace

std::shared_ptr<engine::MethodChannel> DefaultReaderService::createChannel() {
    auto messenger = platform::PlatformRegistry::instance().get<engine::BinaryMessenger>();
    if (!messenger) {
        return nullptr;
    }
    return std::make_shared<engine::MethodChannel>(messenger.get(), QString::fromLatin1(kChannelName));
}

DefaultReaderService::DefaultReaderService(std::shared_ptr<engine::MethodChannel> channel,
                                           std::shared_ptr<boxstore::Box> settings)
    : m_channel(std::move(channel)), m_settings(std::move(settings)) {}

QCoro::Task<bool> DefaultReaderService::isDefaultReader() {
    if (!m_channel) {
        failUnanswered("isDefaultPdfReader");
    }
    auto channel = m_channel;  // alive until the answer arrives
    const engine::MethodResult result = co_await callMethod(*channel, "isDefaultPdfReader");
    if (result.isError()) {
        co_return false;
    }
    if (result.isNotImplemented()) {
        failUnanswered("isDefaultPdfReader");
    }
    if (const bool* value = result.value().getIf<bool>()) {
        co_return *value;
    }
    throw std::runtime_error("isDefaultPdfReader did not answer with a boolean");
}

QCoro::Task<QList<QVariantMap>> DefaultReaderService::getPdfApps() {
    if (!m_channel) {
        failUnanswered("getPdfApps");
    }
    auto channel = m_channel;
    const engine::MethodResult result = co_await callMethod(*channel, "getPdfApps");
    QList<QVariantMap> apps;
    if (result.isError() || (result.isSuccess() && result.value().isNull())) {
        co_return apps;
    }
    if (result.isNotImplemented()) {
        failUnanswered("getPdfApps");
    }
    const QVariant answer = engine::toQVariant(result.value());
    if (answer.typeId() != QMetaType::QVariantList) {
        throw std::runtime_error("getPdfApps did not answer with a list");
    }
    for (const QVariant& entry : answer.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap) {
            throw std::runtime_error("getPdfApps answered with an entry that is not a map");
        }
        apps.append(entry.toMap());
    }
    co_return apps;
}

void DefaultReaderService::setPreferredPdfApp(const QString& packageName) {
    m_settings->put(SettingsKeys::kPreferredPdfApp, packageName.toStdString());
}
