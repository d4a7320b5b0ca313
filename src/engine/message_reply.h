#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using BinaryMessage = std::vector<std::uint8_t>;

// The answer to one message delivered by BinaryMessenger. Copies share one state, so a handler
// may keep a copy and answer later:
// - the first call sends the reply; later calls are ignored (and return false);
// - if no copy ever answers, the sender gets an empty reply when the last copy is destroyed, so
//   a forgotten reply still reaches the sender as "not implemented" instead of never.
// Use on the messenger's thread only.
class MessageReply {
public:
    using Deliver = std::function<void(BinaryMessage reply)>;

    // A reply that goes nowhere: for messages sent without a reply callback.
    MessageReply();
    // `deliver` receives the single reply; it must not throw.
    explicit MessageReply(Deliver deliver);

    // Returns false when a reply was already sent.
    bool operator()(BinaryMessage reply) const;
    bool hasReplied() const;

private:
    class State;
    std::shared_ptr<State> m_state;
};

}  // namespace engine
