#include "value.h"

namespace boxstore {

const Value* Value::find(const std::string& key) const {
    const Map* map = getIf<Map>();
    if (map == nullptr) {
        return nullptr;
    }
    for (const MapEntry& entry : *map) {
        const std::string* k = entry.first.getIf<std::string>();
        if (k != nullptr && *k == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

bool operator==(const Value& a, const Value& b) {
    return a.m_v == b.m_v;
}

}  // namespace boxstore
