#include "change_dispatcher.h"

#include <exception>
#include <vector>

#include "box_store.h"

namespace boxstore {

WatchId ChangeDispatcher::add(const Key& key, std::function<void(const ChangeEvent&)> onChange) {
    const WatchId id = m_nextId++;
    m_watchers.emplace(id, Watcher{key, std::move(onChange)});
    ++m_watchedKeys[key];
    return id;
}

void ChangeDispatcher::remove(WatchId id) {
    auto it = m_watchers.find(id);
    if (it == m_watchers.end()) {
        return;
    }
    auto counted = m_watchedKeys.find(it->second.key);
    if (counted != m_watchedKeys.end() && --counted->second == 0) {
        m_watchedKeys.erase(counted);
    }
    m_watchers.erase(it);
}

void ChangeDispatcher::clear() {
    m_watchers.clear();
    m_watchedKeys.clear();
    m_queue.clear();
}

bool ChangeDispatcher::isWatched(const Key& key) const {
    return !m_watchedKeys.empty() && m_watchedKeys.count(key) > 0;
}

void ChangeDispatcher::enqueue(const Key& key, const Value& value) {
    if (isWatched(key)) {
        m_queue.push_back(ChangeEvent{key, value});
    }
}

void ChangeDispatcher::deliver() {
    if (m_delivering || m_queue.empty()) {
        return;  // the outer delivery drains the queue in order
    }
    m_delivering = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_delivering};

    std::vector<WatchId> targets;
    while (!m_queue.empty()) {
        const ChangeEvent event = std::move(m_queue.front());
        m_queue.pop_front();
        targets.clear();
        for (const auto& [id, watcher] : m_watchers) {
            if (watcher.key == event.key) {
                targets.push_back(id);
            }
        }
        for (WatchId id : targets) {
            // Looked up again: an earlier callback may have removed this watcher.
            auto it = m_watchers.find(id);
            if (it == m_watchers.end()) {
                continue;
            }
            auto onChange = it->second.onChange;
            try {
                onChange(event);
            } catch (const std::exception& e) {
                // The change is done and stored; a failing watcher must not turn it into an
                // error for the writer.
                BoxStore::log(std::string("A box watcher failed: ") + e.what());
            } catch (...) {
                BoxStore::log("A box watcher failed.");
            }
        }
    }
}

}  // namespace boxstore
