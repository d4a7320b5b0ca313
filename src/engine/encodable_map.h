#pragma once

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class EncodableValue;

// A map of EncodableValue keys to values that keeps insertion order, so encoded messages and logs
// list entries the way they were added. Keys are unique: setting an existing key replaces its
// value in place. Lookups are linear, which suits the small maps channels carry.
//
// Equality ignores order: two maps are equal when they hold the same keys with equal values.
//
// Include "engine/encodable_value.h" to use this class; this header only declares it so that
// EncodableValue can hold it.
class EncodableMap {
public:
    using Entry = std::pair<EncodableValue, EncodableValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    EncodableMap();
    // Later entries with an equal key replace earlier ones.
    EncodableMap(std::initializer_list<Entry> entries);
    EncodableMap(const EncodableMap& other);
    EncodableMap(EncodableMap&& other) noexcept;
    EncodableMap& operator=(const EncodableMap& other);
    EncodableMap& operator=(EncodableMap&& other) noexcept;
    ~EncodableMap();

    // Builds a map from decoded entries: for equal keys the value of the last one is kept at the
    // position of the first one. O(n log n), so large or hostile messages stay cheap.
    static EncodableMap fromEntries(std::vector<Entry> entries);

    std::size_t size() const;
    bool empty() const;
    const_iterator begin() const;
    const_iterator end() const;

    // nullptr when the key is missing.
    const EncodableValue* find(const EncodableValue& key) const;
    EncodableValue* find(const EncodableValue& key);
    const EncodableValue* find(std::string_view key) const;
    bool contains(const EncodableValue& key) const;

    // Replaces the value of an existing key, else appends the entry.
    void set(EncodableValue key, EncodableValue value);
    // The value of `key`, appended as null when missing.
    EncodableValue& operator[](const EncodableValue& key);
    bool remove(const EncodableValue& key);
    void clear();

    friend bool operator==(const EncodableMap& a, const EncodableMap& b);
    // A total order consistent with ==: by size, then by entries sorted by key.
    static std::weak_ordering compare(const EncodableMap& a, const EncodableMap& b);

private:
    std::vector<Entry> m_entries;
};

}  // namespace engine
