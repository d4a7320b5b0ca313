#include "value_encoder.h"

#include <type_traits>

#include "box_store_error.h"
#include "decimal_text.h"
#include "type_ids.h"
#include "utf8.h"

namespace boxstore {

namespace {

[[noreturn]] void refuse(const std::string& why) {
    throw BoxStoreError("Cannot write, " + why);
}

}  // namespace

void ValueEncoder::checkKey(const Key& key) {
    if (key.isInteger()) {
        if (!key.isStorable()) {
            refuse("integer key out of range: " + std::to_string(key.integer()) +
                   ". Integer keys must be in 0..4294967295.");
        }
        return;
    }
    const std::string& text = key.text();
    if (text.size() > Key::kMaxTextKeyBytes) {
        refuse("text key too long: " + std::to_string(text.size()) +
               " bytes. Text keys must be at most 255 bytes in UTF-8.");
    }
    if (!utf8::isValid(text)) {
        refuse("text key is not valid UTF-8.");
    }
}

void ValueEncoder::writeKey(const Key& key) {
    checkKey(key);
    if (key.isInteger()) {
        m_out.writeU8(kKeyInteger);
        m_out.writeU32(static_cast<std::uint32_t>(key.integer()));
    } else {
        const std::string& text = key.text();
        m_out.writeU8(kKeyText);
        m_out.writeU8(static_cast<std::uint8_t>(text.size()));
        m_out.writeBytes(text.data(), text.size());
    }
}

void ValueEncoder::writeCount(std::size_t count) {
    if (count > 0xFFFFFFFFu) {
        refuse("more than 4294967295 elements or bytes in one value.");
    }
    m_out.writeU32(static_cast<std::uint32_t>(count));
}

void ValueEncoder::writeText(const std::string& text) {
    if (!utf8::isValid(text)) {
        refuse("text is not valid UTF-8.");
    }
    writeCount(text.size());
    m_out.writeBytes(text.data(), text.size());
}

void ValueEncoder::writeValue(const Value& value, int depth) {
    if (depth > kMaxNestingDepth) {
        refuse("value nested more than " + std::to_string(kMaxNestingDepth) + " levels deep.");
    }
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, List>) {
                writeList(v, depth);
            } else if constexpr (std::is_same_v<T, Map>) {
                writeMap(v, depth);
            } else if constexpr (std::is_same_v<T, BoxReferences>) {
                writeBoxReferences(v);
            } else if constexpr (std::is_same_v<T, IntList> || std::is_same_v<T, DoubleList> ||
                                 std::is_same_v<T, BoolList> || std::is_same_v<T, TextList>) {
                writeTypedList(v);
            } else {
                writeScalar(v);
            }
        },
        value.storage());
}

template <typename T>
void ValueEncoder::writeScalar(const T& v) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        m_out.writeU8(kTypeNull);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        m_out.writeU8(kTypeInteger);
        writeInteger(v);
    } else if constexpr (std::is_same_v<T, double>) {
        m_out.writeU8(kTypeDouble);
        m_out.writeDouble(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        m_out.writeU8(kTypeBool);
        m_out.writeU8(v ? 1 : 0);
    } else if constexpr (std::is_same_v<T, std::string>) {
        m_out.writeU8(kTypeText);
        writeText(v);
    } else if constexpr (std::is_same_v<T, Bytes>) {
        m_out.writeU8(kTypeBytes);
        writeCount(v.size());
        m_out.writeBytes(v.data(), v.size());
    } else if constexpr (std::is_same_v<T, DateTime>) {
        m_out.writeU8(v.withoutZone ? kTypeDateTimeWithoutZone : kTypeDateTime);
        writeInteger(v.millisecondsSinceEpoch);
        if (!v.withoutZone) {
            m_out.writeU8(v.isUtc ? 1 : 0);
        }
    } else if constexpr (std::is_same_v<T, BigInt>) {
        writeBigInt(v);
    } else {
        static_assert(std::is_same_v<T, void>, "every kind of value needs an encoding");
    }
}

template <typename T>
void ValueEncoder::writeTypedList(const T& list) {
    if constexpr (std::is_same_v<T, IntList>) {
        m_out.writeU8(kTypeIntList);
        writeCount(list.size());
        for (std::int64_t i : list) {
            writeInteger(i);
        }
    } else if constexpr (std::is_same_v<T, DoubleList>) {
        m_out.writeU8(kTypeDoubleList);
        writeCount(list.size());
        for (double d : list) {
            m_out.writeDouble(d);
        }
    } else if constexpr (std::is_same_v<T, BoolList>) {
        m_out.writeU8(kTypeBoolList);
        writeCount(list.size());
        for (bool b : list) {
            m_out.writeU8(b ? 1 : 0);
        }
    } else {
        m_out.writeU8(kTypeTextList);
        writeCount(list.size());
        for (const std::string& text : list) {
            writeText(text);
        }
    }
}

void ValueEncoder::writeList(const List& list, int depth) {
    m_out.writeU8(kTypeList);
    writeCount(list.size());
    for (const Value& element : list) {
        writeValue(element, depth + 1);
    }
}

void ValueEncoder::writeMap(const Map& map, int depth) {
    m_out.writeU8(kTypeMap);
    writeCount(map.size());
    for (const MapEntry& entry : map) {
        writeValue(entry.first, depth + 1);
        writeValue(entry.second, depth + 1);
    }
}

void ValueEncoder::writeBigInt(const BigInt& v) {
    if (!isDecimalIntegerText(v.decimal)) {
        refuse("big integer \"" + v.decimal + "\" is not a decimal integer.");
    }
    if (v.decimal.size() > 255) {
        refuse("big integer has more than 255 characters.");
    }
    m_out.writeU8(kTypeBigInt);
    m_out.writeU8(static_cast<std::uint8_t>(v.decimal.size()));
    m_out.writeBytes(v.decimal.data(), v.decimal.size());
}

void ValueEncoder::writeBoxReferences(const BoxReferences& refs) {
    if (!utf8::toLatin1(refs.boxName, m_scratch) || m_scratch.size() > 255) {
        refuse("box name of references must be at most 255 single-byte characters.");
    }
    m_out.writeU8(kTypeBoxReferences);
    writeCount(refs.keys.size());
    m_out.writeU8(static_cast<std::uint8_t>(m_scratch.size()));
    m_out.writeBytes(m_scratch.data(), m_scratch.size());
    for (const Key& key : refs.keys) {
        writeKey(key);
    }
}

}  // namespace boxstore
