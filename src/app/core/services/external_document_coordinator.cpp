#include "core/services/external_document_coordinator.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QVariantMap>
#include <QWidget>

// The router header needs the navigator complete.
#include "core/navigation/navigator.h"

#include "core/navigation/router.h"
#include "core/dependency_injection/service_registry.h"
#include "core/documents/recent_documents_recorder.h"
#include "core/services/external_document_mapper.h"
#include "core/utils/channel_call.h"
#include "engine/binary_messenger.h"
#include "platform/platform_registry.h"

namespace {

const QString kReaderRoute = QStringLiteral("/reader");

// The map's "isExternal" when it is a bool, else `fallback`.
bool isExternalOf(const engine::EncodableMap& map, bool fallback) {
    const engine::EncodableValue* value = map.find(std::string_view("isExternal"));
    const bool* flag = value ? value->getIf<bool>() : nullptr;
    return flag ? *flag : fallback;
}

void openWithRouter(ExternalDocumentCoordinator::Navigation navigation, const QString& path,
                    const QVariant& extra) {
    if (navigation == ExternalDocumentCoordinator::Navigation::go) {
        Router::of().go(path, extra);
    } else {
        Router::of().push(path, extra);
    }
}

}  // namespace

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
    : m_channel(std::move(channel)), m_openRoute(openWithRouter) {}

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
    if (call.method == "onDocumentOpened") {
        if (const auto* map = call.arguments.getIf<engine::EncodableMap>()) {
            handleDocumentData(*map, isExternalOf(*map, false));
        }
    }
    // The host sends without waiting; every call still gets null.
    result.success();
}

bool ExternalDocumentCoordinator::handleInitialDocument() {
    const std::optional<engine::EncodableMap> pending = takePendingInitialDocument();
    // A document kept before the library asked for it started the program.
    return pending && handleDocumentData(*pending, isExternalOf(*pending, true)).has_value();
}

std::optional<DocumentEntity> ExternalDocumentCoordinator::handleDocumentData(
    const engine::EncodableMap& map, bool isExternal) {
    try {
        std::optional<DocumentEntity> document = processDocumentData(map);
        if (document) {
            openDocument(*document, isExternal);
        }
        return document;
    } catch (const std::exception& error) {
        qWarning().noquote() << "Opening a handed-over document failed:" << error.what();
    } catch (...) {
        qWarning().noquote() << "Opening a handed-over document failed";
    }
    return std::nullopt;
}

std::optional<DocumentEntity> ExternalDocumentCoordinator::processDocumentData(
    const engine::EncodableMap& map) {
    return ExternalDocumentMapper::processDocumentData(map, QDateTime::currentDateTime());
}

void ExternalDocumentCoordinator::openDocument(const DocumentEntity& document, bool isExternal) {
    RecentDocumentsRecorder::record(document);
    if (isExternal) {
        m_openRoute(Navigation::go, kReaderRoute,
                    QVariantMap{{QStringLiteral("document"), QVariant::fromValue(document)},
                                {QStringLiteral("isExternal"), true}});
    } else {
        m_openRoute(Navigation::push, kReaderRoute, QVariant::fromValue(document));
    }
}

void ExternalDocumentCoordinator::finishExternalActivity() {
    if (!m_channel) {
        closeApplicationWindow();
        return;
    }
    // The callback needs nothing of this object, so it is safe should the coordinator go first.
    m_channel->invokeMethod("finishExternalActivity", {}, [](const engine::MethodResult& result) {
        if (!result.isSuccess()) {
            qWarning().noquote() << "The host did not end the session:"
                                 << QString::fromStdString(result.toDebugString());
            closeApplicationWindow();
        }
    });
}

void ExternalDocumentCoordinator::closeApplicationWindow() {
    QList<QWidget*> windows;
    if (QWidget* active = QApplication::activeWindow()) {
        windows << active;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !windows.contains(widget)) {
            windows << widget;
        }
    }
    bool allClosed = true;
    for (QWidget* window : windows) {
        allClosed = window->close() && allClosed;
    }
    // No window, one that refused to close, or a toolkit that stays up without windows would
    // leave the session running unseen.
    if (windows.isEmpty() || !allClosed || !QGuiApplication::quitOnLastWindowClosed()) {
        QCoreApplication::exit(0);
    }
}
