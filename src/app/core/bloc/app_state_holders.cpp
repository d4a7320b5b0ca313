#include "core/bloc/app_state_holders.h"

#include <map>

namespace {

// How each shared holder starts, kept in the registry with the holders themselves.
struct Starts {
    std::map<std::type_index, std::function<void(void*)>> entries;
};

}  // namespace

void AppStateHolders::start(std::type_index type, void* holder) {
    if (!sl.isRegistered<Starts>()) {
        return;
    }
    const Starts& all = sl.ensure<Starts>();
    if (const auto it = all.entries.find(type); it != all.entries.end()) {
        it->second(holder);
    }
}

void AppStateHolders::addStart(std::type_index type, std::function<void(void*)> start) {
    sl.ensure<Starts>().entries[type] = std::move(start);
}
