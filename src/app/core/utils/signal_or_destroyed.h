#pragma once

#include <QObject>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <optional>

// Awaits one emission of a one-argument signal, or the sender's destruction (then nothing).
// qCoro(object, signal) resumes through a call queued on the sender itself, so a sender that is
// deleted right after it emitted (a dialog closed with WA_DeleteOnClose, whose deletion is
// queued first) never wakes the waiting coroutine. Here the wake-up is queued on an object of
// our own. Listens from construction on; UI thread only.
template <typename Result>
class SignalOrDestroyed {
public:
    template <typename Sender, typename Signal>
    SignalOrDestroyed(Sender* sender, Signal signal) : m_state(std::make_shared<State>()) {
        if (sender == nullptr) {
            m_state->finished = true;
            return;
        }
        std::weak_ptr<State> weak = m_state;
        QObject::connect(sender, signal, &m_state->guard, [weak](auto value) {
            if (auto state = weak.lock()) state->finish(Result(value));
        });
        QObject::connect(sender, &QObject::destroyed, &m_state->guard, [weak] {
            if (auto state = weak.lock()) state->finish(std::nullopt);
        });
    }

    bool await_ready() const noexcept { return m_state->finished; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { m_state->waiting = waiting; }
    std::optional<Result> await_resume() { return std::move(m_state->result); }

private:
    struct State {
        QObject guard;  // the connections and the wake-up end with the state
        std::coroutine_handle<> waiting;
        std::optional<Result> result;
        bool finished = false;

        void finish(std::optional<Result> value) {
            if (finished) {
                return;
            }
            finished = true;
            result = std::move(value);
            if (waiting) {
                // Not inside the emission: the sender may still be in the middle of its work.
                QTimer::singleShot(0, &guard, [handle = waiting] { handle.resume(); });
            }
        }
    };

    std::shared_ptr<State> m_state;
};
