#include "engine/message_reply.h"

namespace engine {

class MessageReply::State {
public:
    explicit State(Deliver deliver) : m_deliver(std::move(deliver)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    ~State() {
        if (!m_replied && m_deliver) {
            m_deliver({});
        }
    }

    bool reply(BinaryMessage message) {
        if (m_replied) {
            return false;
        }
        m_replied = true;
        if (m_deliver) {
            // Moved out first: delivering may drop the last other reference to this state.
            Deliver deliver = std::move(m_deliver);
            deliver(std::move(message));
        }
        return true;
    }

    bool replied() const { return m_replied; }

private:
    Deliver m_deliver;
    bool m_replied = false;
};

MessageReply::MessageReply() : MessageReply(Deliver{}) {}

MessageReply::MessageReply(Deliver deliver)
    : m_state(std::make_shared<State>(std::move(deliver))) {}

bool MessageReply::operator()(BinaryMessage reply) const {
    return m_state->reply(std::move(reply));
}

bool MessageReply::hasReplied() const {
    return m_state->replied();
}

}  // namespace engine
