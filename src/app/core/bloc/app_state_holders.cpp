#include "core/bloc/app_state_holders.h"

#include <map>

namespace {

// Kept in the registry so that a new registry (a new start, a test) starts every holder again.
struct Starts {
    struct Entry {
        std::function<void(void*)> start;
        bool started = false;
    };
    std::map<std::type_index, Entry> entries;
};

}  // namespace

void AppStateHolders::startOnce(std::type_index type, void* holder) {
    if (!sl.isRegistered<Starts>()) {
        return;
    }
    Starts& all = sl.ensure<Starts>();
    const auto it = all.entries.find(type);
    if (it == all.entries.end() || it->second.started) {
        return;
    }
    // Marked first: the start may ask for the same holder again while it loads.
    it->second.started = true;
    it->second.start(holder);
}

void AppStateHolders::addStart(std::type_index type, std::function<void(void*)> start) {
    sl.ensure<Starts>().entries[type] = Starts::Entry{std::move(start), false};
}
