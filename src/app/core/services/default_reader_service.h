#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

#include "boxstore/box.h"

namespace engine {
class MethodChannel;
}

// The library's side of the default-reader channel: whether Velmora is the desktop's PDF viewer
// and which applications can open PDF files, as the host reads them from the MIME associations,
// and the application the user picked. UI thread.
class DefaultReaderService {
public:
    static constexpr const char* kChannelName = "com.app.velmora/default_reader";

    // The channel over the host's messenger; nullptr when the host registered none.
    static std::shared_ptr<engine::MethodChannel> createChannel();

    // `settings` is the open settings box, where the chosen application is kept.
    DefaultReaderService(std::shared_ptr<engine::MethodChannel> channel,
                         std::shared_ptr<boxstore::Box> settings);

    // False when the host answers with an error. Throws std::runtime_error when there is no
    // channel, no handler answers, or the answer is not a boolean.
    QCoro::Task<bool> isDefaultReader();
    // The host's application maps ("packageName", "appName", ...) in the order received; empty
    // for a null answer or an error answer. Throws like isDefaultReader() otherwise.
    QCoro::Task<QList<QVariantMap>> getPdfApps();
    // Stores the bundle identifier under "preferred_pdf_app". Throws boxstore::BoxStoreError.
    void setPreferredPdfApp(const QString& packageName);

private:
    std::shared_ptr<engine::MethodChannel> m_channel;
    std::shared_ptr<boxstore::Box> m_settings;
};
