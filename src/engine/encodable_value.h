#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/encodable_map.h"

namespace engine {

class EncodableValue;

using EncodableList = std::vector<EncodableValue>;
using Uint8List = std::vector<std::uint8_t>;
using Int32List = std::vector<std::int32_t>;
using Int64List = std::vector<std::int64_t>;
using Float32List = std::vector<float>;
using Float64List = std::vector<double>;

// std::monostate is null. Strings hold UTF-8.
using EncodableVariant =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, Uint8List,
                 Int32List, Int64List, Float32List, Float64List, EncodableList, EncodableMap>;

// A value that the standard message codec can carry.
//
// Integers: both widths are kept as given, but == and the ordering compare them by numeric value,
// because the codec writes any integer that fits in 32 bits as int32. A decoded integer therefore
// holds int32 whenever it fits; use toInt64() to read either width.
//
// Doubles compare by value with 0.0 == -0.0 and, so that a value always equals itself, NaN equal to
// NaN. The same rules hold inside typed lists.
class EncodableValue {
public:
    EncodableValue() = default;
    EncodableValue(std::nullptr_t) {}                                      // NOLINT(implicit)
    EncodableValue(bool value) : m_value(value) {}                         // NOLINT(implicit)
    EncodableValue(double value) : m_value(value) {}                       // NOLINT(implicit)
    EncodableValue(const char* text) : m_value(std::string(text)) {}       // NOLINT(implicit)
    EncodableValue(std::string text) : m_value(std::move(text)) {}         // NOLINT(implicit)
    EncodableValue(std::string_view text) : m_value(std::string(text)) {}  // NOLINT(implicit)
    EncodableValue(Uint8List bytes) : m_value(std::move(bytes)) {}         // NOLINT(implicit)
    EncodableValue(Int32List list) : m_value(std::move(list)) {}           // NOLINT(implicit)
    EncodableValue(Int64List list) : m_value(std::move(list)) {}           // NOLINT(implicit)
    EncodableValue(Float32List list) : m_value(std::move(list)) {}         // NOLINT(implicit)
    EncodableValue(Float64List list) : m_value(std::move(list)) {}         // NOLINT(implicit)
    EncodableValue(EncodableList list) : m_value(std::move(list)) {}       // NOLINT(implicit)
    EncodableValue(EncodableMap map) : m_value(std::move(map)) {}          // NOLINT(implicit)

    // Integers up to 32 bits (signed) become int32, wider ones int64. Unsigned 64-bit values above
    // INT64_MAX wrap.
    template <typename T>
    requires std::integral<T> &&
        (!std::same_as<T, bool>)EncodableValue(T value) {  // NOLINT(implicit)
        if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
            m_value = static_cast<std::int32_t>(value);
        } else {
            m_value = static_cast<std::int64_t>(value);
        }
    }

    // Any other pointer would silently become a bool.
    EncodableValue(const void*) = delete;

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    // True for int32 and int64.
    bool isInteger() const {
        return std::holds_alternative<std::int32_t>(m_value) ||
               std::holds_alternative<std::int64_t>(m_value);
    }

    template <typename T>
    bool is() const {
        return std::holds_alternative<T>(m_value);
    }
    // Throws std::bad_variant_access when the value holds another type.
    template <typename T>
    const T& get() const {
        return std::get<T>(m_value);
    }
    template <typename T>
    T& get() {
        return std::get<T>(m_value);
    }
    // nullptr when the value holds another type.
    template <typename T>
    const T* getIf() const {
        return std::get_if<T>(&m_value);
    }
    template <typename T>
    T* getIf() {
        return std::get_if<T>(&m_value);
    }

    // The integer of an int32 or int64 value; nullopt for anything else.
    std::optional<std::int64_t> toInt64() const;

    // For a map: the value under the string key `key`. nullptr if this is not a map or the key is
    // missing.
    const EncodableValue* find(std::string_view key) const;

    const EncodableVariant& variant() const { return m_value; }
    EncodableVariant& variant() { return m_value; }

    // Compact JSON-like text for logs, e.g. {"path": "/a.pdf", "size": 12}.
    std::string toDebugString() const;

    // A total order: by kind (null, bool, integer, double, string, byte list, int32 list, int64
    // list, float32 list, float64 list, list, map), then by content. Usable as a sorted key.
    static std::weak_ordering compare(const EncodableValue& a, const EncodableValue& b);
    friend std::weak_ordering operator<=>(const EncodableValue& a, const EncodableValue& b) {
        return compare(a, b);
    }
    friend bool operator==(const EncodableValue& a, const EncodableValue& b) {
        return compare(a, b) == 0;
    }

private:
    EncodableVariant m_value;
};

std::ostream& operator<<(std::ostream& out, const EncodableValue& value);

}  // namespace engine
