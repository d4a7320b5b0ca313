#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/bloc/subscription.h"

// A state holder: owns one immutable state and tells listeners about each new one.
// A state equal to the current one is not published; nothing is published after close().
// UI thread only. Listener handles may outlive the cubit.
template <typename State>
class Cubit {
public:
    using Listener = std::function<void(const State&)>;

    explicit Cubit(State initial) : m_state(std::move(initial)) {}
    virtual ~Cubit() { m_listeners->clear(); }

    Cubit(const Cubit&) = delete;
    Cubit& operator=(const Cubit&) = delete;

    const State& state() const { return m_state; }
    bool isClosed() const { return m_closed; }

    [[nodiscard]] Subscription listen(Listener listener) {
        const std::uint64_t id = m_nextId++;
        (*m_listeners)[id] = std::move(listener);
        std::weak_ptr<Listeners> weak = m_listeners;
        return Subscription([weak, id] {
            if (auto listeners = weak.lock()) {
                listeners->erase(id);
            }
        });
    }

    virtual void close() {
        m_closed = true;
        m_listeners->clear();
    }

protected:
    void emit(State next) {
        if (m_closed || next == m_state) {
            return;
        }
        m_state = std::move(next);
        // A listener may unsubscribe others or itself while we iterate: walk a snapshot of ids.
        auto listeners = m_listeners;
        std::vector<std::uint64_t> ids;
        ids.reserve(listeners->size());
        for (const auto& [id, _] : *listeners) {
            ids.push_back(id);
        }
        for (std::uint64_t id : ids) {
            const auto it = listeners->find(id);
            if (it != listeners->end()) {
                Listener call = it->second;
                call(m_state);
            }
        }
    }

private:
    using Listeners = std::map<std::uint64_t, Listener>;
    State m_state;
    std::shared_ptr<Listeners> m_listeners = std::make_shared<Listeners>();
    std::uint64_t m_nextId = 1;
    bool m_closed = false;
};
