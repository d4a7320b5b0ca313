#pragma once

#include <coroutine>
#include <string>
#include <utility>

#include "engine/method_channel.h"

// `co_await callMethod(channel, "name")` gives the call's MethodResult. The channel always
// answers while its messenger exists; the caller must keep the channel alive until then.
class MethodCallAwaiter {
public:
    MethodCallAwaiter(const engine::MethodChannel& channel, std::string method,
                      engine::EncodableValue arguments)
        : m_channel(channel), m_method(std::move(method)), m_arguments(std::move(arguments)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        m_channel.invokeMethod(m_method, m_arguments,
                               [this, waiting](const engine::MethodResult& result) {
                                   m_result = result;
                                   waiting.resume();
                               });
    }
    engine::MethodResult await_resume() { return std::move(m_result); }

private:
    const engine::MethodChannel& m_channel;
    std::string m_method;
    engine::EncodableValue m_arguments;
    engine::MethodResult m_result = engine::MethodResult::notImplemented();
};

inline MethodCallAwaiter callMethod(const engine::MethodChannel& channel, std::string method,
                                    engine::EncodableValue arguments = {}) {
    return MethodCallAwaiter(channel, std::move(method), std::move(arguments));
}
