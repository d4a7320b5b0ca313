#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QPointer>
#include <QString>

#include "engine/binary_messenger.h"
#include "engine/method_call.h"
#include "engine/method_result.h"
#include "engine/method_result_sink.h"
#include "engine/standard_method_codec.h"

namespace engine {

// A named channel of method calls over a BinaryMessenger. Same thread rules as the messenger:
// UI thread only, and results always arrive later through the event loop, never inside
// invokeMethod().
//
// Failures never escape as exceptions:
// - a reply that cannot be decoded reaches onResult as the error "decode_error";
// - a call whose value cannot be encoded reaches onResult as the error "encode_error";
// - an incoming call that cannot be decoded is answered with the error "decode_error";
// - a handler that throws is answered with the error "error" carrying the exception's text.
//
// The handler belongs to this object: once it is destroyed, calls on its name get the
// not-implemented reply (unless another channel object set a new handler). The messenger and codec
// must outlive the channel; the messenger is watched, and calls made after it is gone are dropped
// with a log line.
class MethodChannel {
public:
    using ResultCallback = std::function<void(const MethodResult& result)>;
    using MethodCallHandler = std::function<void(const MethodCall& call, MethodResultSink result)>;

    MethodChannel(BinaryMessenger* messenger, QString name,
                  const StandardMethodCodec& codec = StandardMethodCodec::instance());
    MethodChannel(const MethodChannel&) = delete;
    MethodChannel& operator=(const MethodChannel&) = delete;
    ~MethodChannel();

    const QString& name() const { return m_name; }

    // `onResult` (optional) is called exactly once while the messenger exists.
    void invokeMethod(const std::string& method, const EncodableValue& arguments = {},
                      ResultCallback onResult = {}) const;

    // Replaces the handler; a null handler removes it.
    void setMethodCallHandler(MethodCallHandler handler);

private:
    QPointer<BinaryMessenger> m_messenger;
    QString m_name;
    const StandardMethodCodec* m_codec;
    // Handlers installed by this object hold it weakly and stop answering once it is gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace engine
