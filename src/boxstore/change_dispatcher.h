#pragma once

#include <deque>
#include <functional>
#include <map>

#include "box.h"

namespace boxstore {

// Watchers of one box and the change events waiting for them. Events are queued while a call
// does its work and delivered afterwards, in order; a watcher that writes to the box from its
// callback has its own events queued behind the ones still being delivered.
class ChangeDispatcher {
public:
    WatchId add(const Key& key, std::function<void(const ChangeEvent&)> onChange);
    void remove(WatchId id);
    // Ends every stream; queued events are dropped.
    void clear();

    bool isWatched(const Key& key) const;
    void enqueue(const Key& key, const Value& value);
    void deliver();

private:
    struct Watcher {
        Key key;
        std::function<void(const ChangeEvent&)> onChange;
    };

    std::map<WatchId, Watcher> m_watchers;
    std::map<Key, int> m_watchedKeys;  // key -> number of watchers
    std::deque<ChangeEvent> m_queue;
    WatchId m_nextId = 1;
    bool m_delivering = false;
};

}  // namespace boxstore
