#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "value.h"

namespace boxstore {

// What a box's reads are declared to return. Not stored in the file; a second open of the same
// name with another type is refused.
enum class ValueType { Any, Map, Integer, Boolean, Text, Double };

// Name of the type as the "already open" error words it, e.g. "Box<dynamic>",
// "Box<Map<dynamic, dynamic>>", "Box<int>".
std::string boxTypeName(ValueType type);

struct ChangeEvent {
    Key key;
    Value value;  // null when the entry was removed
};

using WatchId = std::uint64_t;

// One open box: a file of frames and an in-memory index of its live entries.
// Not thread-safe: every call is made from one thread (the UI thread in the app). Reads never
// touch the file; each write call appends its whole batch with one write before it returns.
// All operations on a closed box throw BoxStoreError("Box has already been closed.").
class Box {
public:
    virtual ~Box() = default;

    virtual const std::string& name() const = 0;
    virtual ValueType valueType() const = 0;
    virtual bool isOpen() const = 0;

    virtual Value get(const Key& key, const Value& defaultValue = Value()) const = 0;
    virtual bool containsKey(const Key& key) const = 0;
    virtual std::size_t length() const = 0;
    bool isEmpty() const { return length() == 0; }
    virtual std::vector<Key> keys() const = 0;  // key order
    virtual std::vector<Value> values() const = 0;  // key order
    virtual std::vector<std::pair<Key, Value>> toMap() const = 0;  // key order
    // Visits every live entry in key order without copying it; the cheap way to read a whole
    // box. The callback must not write to the box.
    virtual void forEach(const std::function<void(const Key&, const Value&)>& visit) const {
        for (const auto& [key, value] : toMap()) {
            visit(key, value);
        }
    }

    // Writes. On failure (refused key or value, file error) the file and the index are as they
    // were before the call, and BoxStoreError is thrown.
    virtual void put(const Key& key, const Value& value) = 0;
    virtual void putAll(const std::vector<std::pair<Key, Value>>& entries) = 0;
    virtual void remove(const Key& key) = 0;  // "delete": a deletion frame if the key is live
    virtual void deleteAll(const std::vector<Key>& keys) = 0;
    virtual std::size_t clear() = 0;  // returns the number of entries removed
    virtual void compact() = 0;
    virtual void close() = 0;

    // Change events of one key, delivered after the call that caused them returns its work,
    // in order. The callback must not close the box.
    virtual WatchId watch(const Key& key, std::function<void(const ChangeEvent&)> onChange) = 0;
    virtual void unwatch(WatchId id) = 0;

    // Frames in the data file that no longer carry a live entry.
    virtual std::size_t deletedEntries() const = 0;
    virtual std::string dataFilePath() const = 0;
};

}  // namespace boxstore
