#include "value_decoder.h"

#include <cmath>
#include <limits>

#include "box_store_error.h"
#include "decimal_text.h"
#include "type_ids.h"
#include "utf8.h"

namespace boxstore {

FrameKey ValueDecoder::readFrameKey() {
    const std::uint8_t type = m_in.readU8();
    if (type == kKeyInteger) {
        return FrameKey{false, static_cast<std::int64_t>(m_in.readU32()), {}};
    }
    if (type == kKeyText) {
        const std::uint8_t length = m_in.readU8();
        return FrameKey{true, 0, readText(length)};
    }
    throw BoxStoreError("Unsupported key type. Frame might be corrupted.");
}

std::string_view ValueDecoder::readText(std::size_t byteCount) {
    std::string_view bytes = m_in.readBytes(byteCount);
    if (m_text == Text::check && !utf8::isValid(bytes)) {
        throw BoxStoreError("Malformed UTF-8 text. Frame might be corrupted.");
    }
    return bytes;
}

std::int64_t ValueDecoder::readInteger() {
    // Integers travel as doubles and are truncated back; beyond the 64-bit range they saturate.
    const double d = m_in.readDouble();
    if (!std::isfinite(d)) {
        throw BoxStoreError(
            "Cannot read, integer is not a finite number. Frame might be corrupted.");
    }
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (d >= kTwoTo63) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (d < -kTwoTo63) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(d);
}

namespace {

// What a read returns: the value `make` builds, or nothing when only checking.
template <bool kBuild, typename Make>
ValueDecoder::ReadResult<kBuild> result(Make&& make) {
    if constexpr (kBuild) {
        return make();
    } else {
        return ValueDecoder::Checked{};
    }
}

}  // namespace

// With kBuild false every check runs and nothing is built or allocated.
template <bool kBuild>
ValueDecoder::ReadResult<kBuild> ValueDecoder::read(int depth) {
    if (depth > kMaxNestingDepth) {
        throw BoxStoreError("Cannot read, value nested more than " +
                            std::to_string(kMaxNestingDepth) + " levels deep.");
    }
    const std::uint8_t type = m_in.readU8();
    switch (type) {
        case kTypeNull:
        case kTypeInteger:
        case kTypeDouble:
        case kTypeBool:
        case kTypeText:
        case kTypeBytes:
        case kTypeDateTimeWithoutZone:
        case kTypeDateTime:
        case kTypeBigInt:
            return readScalar<kBuild>(type);
        case kTypeIntList:
            return readIntList<kBuild>();
        case kTypeDoubleList:
            return readDoubleList<kBuild>();
        case kTypeBoolList:
            return readBoolList<kBuild>();
        case kTypeTextList:
            return readTextList<kBuild>();
        case kTypeList:
            return readList<kBuild>(depth);
        case kTypeMap:
            return readMap<kBuild>(depth);
        case kTypeBoxReferences:
            return readBoxReferences<kBuild>();
        default:
            throw BoxStoreError("Cannot read, unknown typeId: " + std::to_string(type) +
                                ". Did you forget to register an adapter?");
    }
}

template <bool kBuild>
ValueDecoder::ReadResult<kBuild> ValueDecoder::readScalar(std::uint8_t type) {
    switch (type) {
        case kTypeInteger: {
            const std::int64_t v = readInteger();
            return result<kBuild>([&] { return Value(v); });
        }
        case kTypeDouble: {
            const double v = m_in.readDouble();
            return result<kBuild>([&] { return Value(v); });
        }
        case kTypeBool: {
            const bool v = m_in.readU8() != 0;
            return result<kBuild>([&] { return Value(v); });
        }
        case kTypeText: {
            std::string_view text = readText(m_in.readU32());
            return result<kBuild>([&] { return Value(std::string(text)); });
        }
        case kTypeBytes: {
            std::string_view bytes = m_in.readBytes(m_in.readU32());
            return result<kBuild>([&] { return Value(Bytes(bytes.begin(), bytes.end())); });
        }
        case kTypeDateTimeWithoutZone: {
            const std::int64_t ms = readInteger();
            return result<kBuild>([&] { return Value(DateTime{ms, false, true}); });
        }
        case kTypeDateTime: {
            const std::int64_t ms = readInteger();
            const bool utc = m_in.readU8() != 0;
            return result<kBuild>([&] { return Value(DateTime{ms, utc, false}); });
        }
        case kTypeBigInt: {
            const std::uint8_t length = m_in.readU8();
            std::string_view digits = m_in.readBytes(length);
            if (!isDecimalIntegerText(digits)) {
                throw BoxStoreError("Cannot read, big integer is not a decimal integer.");
            }
            return result<kBuild>([&] { return Value(BigInt{std::string(digits)}); });
        }
        default:  // kTypeNull
            return result<kBuild>([] { return Value(); });
    }
}

template <bool kBuild>
ValueDecoder::ReadResult<kBuild> ValueDecoder::readIntList() {
    const std::uint32_t count = m_in.readU32();
    m_in.require(std::uint64_t{count} * 8);
    IntList list;
    if constexpr (kBuild) {
        list.reserve(count);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int64_t v = readInteger();
        if constexpr (kBuild) {
            list.push_back(v);
        }
    }
    return result<kBuild>([&] { return Value(std::move(list)); });
}

template <bool kBuild>
ValueDecoder::ReadResult<kBuild> ValueDecoder::readDoubleList() {
    const std::uint32_t count = m_in.readU32();
    m_in.require(std::uint64_t{count} * 8);
    if constexpr (!kBuild) {
        m_in.readBytes(std::size_t{count} * 8);
        return Checked{};
    } else {
        DoubleList list;
        list.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            list.push_back(m_in.readDouble());
        }
        return Value(std::move(list));
    }
}

template <bool kBuild>
ValueDecoder::ReadResult<kBuild> ValueDecoder::readBoolList() {
    const std::uint32_t count = m_in.readU32();
    std::string_view bytes = m_in.readBytes(count);
    if constexpr (!kBuild) {
        return Checked{};
    } else {
        BoolList list;
        list.reserve(count);
        for (char b : bytes) {
            list.push_back(b != 0);
        }
        return Value(std::move(list));
    }
}

template <bool kBuild>
ValueDecoder::ReadResult<kBuild> ValueDecoder::readTextList() {
    const std::uint32_t count = m_in.readU32();
    m_in.require(std::uint64_t{count} * 4);
    TextList list;
    if constexpr (kBuild) {
        list.reserve(count);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view text = readText(m_in.readU32());
        if constexpr (kBuild) {
            list.emplace_back(text);
        }
    }
    return result<kBuild>([&] { return Value(std::move(list)); });
}

template <bool kBuild>
ValueDecoder::ReadResult<kBuild> ValueDecoder::readList(int depth) {
    const std::uint32_t count = m_in.readU32();
    m_in.require(count);  // every element takes at least its type byte
    List list;
    if constexpr (kBuild) {
        list.reserve(count);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        auto element = read<kBuild>(depth + 1);
        if constexpr (kBuild) {
            list.push_back(std::move(element));
        }
    }
    return result<kBuild>([&] { return Value(std::move(list)); });
}

template <bool kBuild>
ValueDecoder::ReadResult<kBuild> ValueDecoder::readMap(int depth) {
    const std::uint32_t count = m_in.readU32();
    m_in.require(std::uint64_t{count} * 2);
    Map map;
    if constexpr (kBuild) {
        map.reserve(count);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        auto key = read<kBuild>(depth + 1);
        auto value = read<kBuild>(depth + 1);
        if constexpr (kBuild) {
            map.emplace_back(std::move(key), std::move(value));
        }
    }
    return result<kBuild>([&] { return Value(std::move(map)); });
}

template <bool kBuild>
ValueDecoder::ReadResult<kBuild> ValueDecoder::readBoxReferences() {
    const std::uint32_t count = m_in.readU32();
    const std::uint8_t nameLength = m_in.readU8();
    std::string_view name = m_in.readBytes(nameLength);
    m_in.require(std::uint64_t{count} * 2);  // a key takes at least two bytes
    BoxReferences refs;
    if constexpr (kBuild) {
        refs.boxName = utf8::fromLatin1(name);
        refs.keys.reserve(count);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        Key key = readKey();
        if constexpr (kBuild) {
            refs.keys.push_back(std::move(key));
        }
    }
    return result<kBuild>([&] { return Value(std::move(refs)); });
}

template Value ValueDecoder::read<true>(int depth);
template ValueDecoder::Checked ValueDecoder::read<false>(int depth);

}  // namespace boxstore
