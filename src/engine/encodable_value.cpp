#include "engine/encodable_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

namespace engine {

namespace {

// Kind ranks for the ordering; int32 and int64 share one rank so integers compare by value.
enum Rank {
    kRankNull,
    kRankBool,
    kRankInteger,
    kRankDouble,
    kRankString,
    kRankUint8List,
    kRankInt32List,
    kRankInt64List,
    kRankFloat32List,
    kRankFloat64List,
    kRankList,
    kRankMap,
};

Rank rankOf(const EncodableVariant& value) {
    struct Ranker {
        Rank operator()(std::monostate) const { return kRankNull; }
        Rank operator()(bool) const { return kRankBool; }
        Rank operator()(std::int32_t) const { return kRankInteger; }
        Rank operator()(std::int64_t) const { return kRankInteger; }
        Rank operator()(double) const { return kRankDouble; }
        Rank operator()(const std::string&) const { return kRankString; }
        Rank operator()(const Uint8List&) const { return kRankUint8List; }
        Rank operator()(const Int32List&) const { return kRankInt32List; }
        Rank operator()(const Int64List&) const { return kRankInt64List; }
        Rank operator()(const Float32List&) const { return kRankFloat32List; }
        Rank operator()(const Float64List&) const { return kRankFloat64List; }
        Rank operator()(const EncodableList&) const { return kRankList; }
        Rank operator()(const EncodableMap&) const { return kRankMap; }
    };
    return std::visit(Ranker{}, value);
}

// -0.0 equals 0.0; NaNs equal each other and sort after every number.
std::weak_ordering compareFloating(double a, double b) {
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan && bNan) {
        return std::weak_ordering::equivalent;
    }
    if (aNan || bNan) {
        return aNan ? std::weak_ordering::greater : std::weak_ordering::less;
    }
    if (a < b) {
        return std::weak_ordering::less;
    }
    return a > b ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}

std::weak_ordering compareElement(const EncodableValue& a, const EncodableValue& b) {
    return EncodableValue::compare(a, b);
}
std::weak_ordering compareElement(float a, float b) {
    return compareFloating(a, b);
}
std::weak_ordering compareElement(double a, double b) {
    return compareFloating(a, b);
}
template <typename T>
std::weak_ordering compareElement(const T& a, const T& b) {
    return a <=> b;
}

template <typename T>
std::weak_ordering compareSequence(const std::vector<T>& a, const std::vector<T>& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto order = compareElement(a[i], b[i]);
        if (order != 0) {
            return order;
        }
    }
    return a.size() <=> b.size();
}

// Both values have the same rank here.
std::weak_ordering compareSameRank(const EncodableValue& a, const EncodableValue& b) {
    if (a.isInteger()) {
        return *a.toInt64() <=> *b.toInt64();
    }
    return std::visit(
        [&b](const auto& left) -> std::weak_ordering {
            using T = std::decay_t<decltype(left)>;
            const T& right = b.get<T>();
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::weak_ordering::equivalent;
            } else if constexpr (std::is_same_v<T, double>) {
                return compareFloating(left, right);
            } else if constexpr (std::is_same_v<T, EncodableMap>) {
                return EncodableMap::compare(left, right);
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
                return left <=> right;
            } else if constexpr (std::is_same_v<T, std::int32_t> ||
                                 std::is_same_v<T, std::int64_t>) {
                return left <=> right;  // handled above; keeps the visitor total
            } else {
                return compareSequence(left, right);
            }
        },
        a.variant());
}

void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}

template <typename T>
void appendNumbers(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        out += i == 0 ? "" : ", ";
        if constexpr (std::is_floating_point_v<T>) {
            out += EncodableValue(static_cast<double>(list[i])).toDebugString();
        } else {
            out += std::to_string(list[i]);
        }
    }
    out += ']';
}

}  // namespace

std::optional<std::int64_t> EncodableValue::toInt64() const {
    if (const auto* small = std::get_if<std::int32_t>(&m_value)) {
        return *small;
    }
    if (const auto* large = std::get_if<std::int64_t>(&m_value)) {
        return *large;
    }
    return std::nullopt;
}

const EncodableValue* EncodableValue::find(std::string_view key) const {
    const auto* map = std::get_if<EncodableMap>(&m_value);
    return map != nullptr ? map->find(key) : nullptr;
}

std::weak_ordering EncodableValue::compare(const EncodableValue& a, const EncodableValue& b) {
    const Rank rankA = rankOf(a.m_value);
    const Rank rankB = rankOf(b.m_value);
    if (rankA != rankB) {
        return rankA <=> rankB;
    }
    return compareSameRank(a, b);
}

std::string EncodableValue::toDebugString() const {
    std::string out;
    std::visit(
        [&out](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += value ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::int32_t> ||
                                 std::is_same_v<T, std::int64_t>) {
                out += std::to_string(value);
            } else if constexpr (std::is_same_v<T, double>) {
                // Shortest text that reads back as the same double.
                char buffer[64];
                const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
                out.append(buffer, result.ptr);
            } else if constexpr (std::is_same_v<T, std::string>) {
                appendQuoted(out, value);
            } else if constexpr (std::is_same_v<T, Uint8List>) {
                out += "bytes(" + std::to_string(value.size()) + ")";
            } else if constexpr (std::is_same_v<T, EncodableList>) {
                out += '[';
                for (std::size_t i = 0; i < value.size(); ++i) {
                    out += (i == 0 ? "" : ", ") + value[i].toDebugString();
                }
                out += ']';
            } else if constexpr (std::is_same_v<T, EncodableMap>) {
                out += '{';
                bool first = true;
                for (const auto& [key, entry] : value) {
                    out += (first ? "" : ", ") + key.toDebugString() + ": " + entry.toDebugString();
                    first = false;
                }
                out += '}';
            } else {
                appendNumbers(out, value);
            }
        },
        m_value);
    return out;
}

std::ostream& operator<<(std::ostream& out, const EncodableValue& value) {
    return out << value.toDebugString();
}

}  // namespace engine
