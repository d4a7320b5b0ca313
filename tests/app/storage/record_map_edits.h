#pragma once

#include <string>

#include "boxstore/value.h"

// Small edits of a record map for decoding tables.
namespace record_map_edits {

inline boxstore::Value without(const boxstore::Value& record, const std::string& key) {
    boxstore::Map map = record.as<boxstore::Map>();
    std::erase_if(map,
                  [&](const boxstore::MapEntry& e) { return e.first == boxstore::Value(key); });
    return map;
}

inline boxstore::Value with(const boxstore::Value& record, const std::string& key,
                            const boxstore::Value& value) {
    boxstore::Map map = record.as<boxstore::Map>();
    for (boxstore::MapEntry& entry : map) {
        if (entry.first == boxstore::Value(key)) {
            entry.second = value;
            return map;
        }
    }
    map.emplace_back(key, value);
    return map;
}

inline std::vector<std::string> keysOf(const boxstore::Value& record) {
    std::vector<std::string> keys;
    for (const boxstore::MapEntry& entry : record.as<boxstore::Map>()) {
        keys.push_back(entry.first.as<std::string>());
    }
    return keys;
}

}  // namespace record_map_edits
