#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace boxstore {

class Value;

// A key as callers give it. Integers outside 0..4294967295 and texts longer than 255 UTF-8 bytes
// can be expressed here but are refused by every write (nothing is written).
class Key {
public:
    // The largest keys a frame can hold.
    static constexpr std::int64_t kMaxIntegerKey = 4294967295;
    static constexpr std::size_t kMaxTextKeyBytes = 255;

    Key(std::int64_t integer) : m_key(integer) {}                  // NOLINT(implicit)
    Key(int integer) : m_key(std::int64_t{integer}) {}             // NOLINT(implicit)
    Key(std::uint32_t integer) : m_key(std::int64_t{integer}) {}   // NOLINT(implicit)
    Key(std::string text) : m_key(std::move(text)) {}              // NOLINT(implicit)
    Key(const char* text) : m_key(std::string(text)) {}            // NOLINT(implicit)

    bool isInteger() const { return std::holds_alternative<std::int64_t>(m_key); }
    bool isText() const { return !isInteger(); }
    std::int64_t integer() const { return std::get<std::int64_t>(m_key); }
    const std::string& text() const { return std::get<std::string>(m_key); }

    // Whether a frame can hold this key (texts must also be valid UTF-8).
    bool isStorable() const;

    // Integer keys first, ascending; then texts by UTF-16 code units, a prefix first.
    friend bool operator<(const Key& a, const Key& b);
    friend bool operator==(const Key& a, const Key& b) = default;

private:
    std::variant<std::int64_t, std::string> m_key;
};

// Milliseconds since 1970-01-01 00:00 UTC. `isUtc` says whether the value is a UTC date-time
// or a local one. `withoutZone` marks a value read from the older zone-less encoding; only such
// a value is written back in that encoding.
struct DateTime {
    std::int64_t millisecondsSinceEpoch = 0;
    bool isUtc = false;
    bool withoutZone = false;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// An integer too large for the double-based integer encoding, kept as its decimal text.
struct BigInt {
    std::string decimal;
    friend bool operator==(const BigInt&, const BigInt&) = default;
};

// References to entries of another box. Read for completeness; never written by the app.
struct BoxReferences {
    std::string boxName;
    std::vector<Key> keys;
    friend bool operator==(const BoxReferences&, const BoxReferences&) = default;
};

using Bytes = std::vector<std::uint8_t>;
using IntList = std::vector<std::int64_t>;
using DoubleList = std::vector<double>;
using BoolList = std::vector<bool>;
using TextList = std::vector<std::string>;
using List = std::vector<Value>;
using MapEntry = std::pair<Value, Value>;
using Map = std::vector<MapEntry>;  // keeps pair order, keys are values of any kind

// A stored value. Texts are UTF-8.
class Value {
public:
    using Storage = std::variant<std::nullptr_t, std::int64_t, double, bool, std::string, Bytes,
                                 IntList, DoubleList, BoolList, TextList, List, Map, DateTime,
                                 BigInt, BoxReferences>;

    Value() : m_v(nullptr) {}
    Value(std::nullptr_t) : m_v(nullptr) {}                     // NOLINT(implicit)
    Value(std::int64_t v) : m_v(v) {}                           // NOLINT(implicit)
    Value(int v) : m_v(std::int64_t{v}) {}                      // NOLINT(implicit)
    Value(double v) : m_v(v) {}                                 // NOLINT(implicit)
    Value(bool v) : m_v(v) {}                                   // NOLINT(implicit)
    Value(std::string v) : m_v(std::move(v)) {}                 // NOLINT(implicit)
    Value(const char* v) : m_v(std::string(v)) {}               // NOLINT(implicit)
    Value(Bytes v) : m_v(std::move(v)) {}                       // NOLINT(implicit)
    Value(IntList v) : m_v(std::move(v)) {}                     // NOLINT(implicit)
    Value(DoubleList v) : m_v(std::move(v)) {}                  // NOLINT(implicit)
    Value(BoolList v) : m_v(std::move(v)) {}                    // NOLINT(implicit)
    Value(TextList v) : m_v(std::move(v)) {}                    // NOLINT(implicit)
    Value(List v) : m_v(std::move(v)) {}                        // NOLINT(implicit)
    Value(Map v) : m_v(std::move(v)) {}                         // NOLINT(implicit)
    Value(DateTime v) : m_v(v) {}                               // NOLINT(implicit)
    Value(BigInt v) : m_v(std::move(v)) {}                      // NOLINT(implicit)
    Value(BoxReferences v) : m_v(std::move(v)) {}               // NOLINT(implicit)

    const Storage& storage() const { return m_v; }
    template <typename T>
    bool is() const { return std::holds_alternative<T>(m_v); }
    template <typename T>
    const T& as() const { return std::get<T>(m_v); }  // throws std::bad_variant_access
    template <typename T>
    const T* getIf() const { return std::get_if<T>(&m_v); }
    bool isNull() const { return is<std::nullptr_t>(); }

    // For a map value: the value stored under the text key `key`, or nullptr if absent.
    const Value* find(const std::string& key) const;

    friend bool operator==(const Value& a, const Value& b);

private:
    Storage m_v;
};

}  // namespace boxstore
