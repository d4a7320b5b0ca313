#include "engine/standard_message_codec.h"

#include <limits>
#include <string>

#include "engine/byte_reader.h"
#include "engine/byte_writer.h"
#include "engine/codec_error.h"

namespace engine {

namespace {

enum Type : std::uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kFloat64 = 6,
    kString = 7,
    kUint8List = 8,
    kInt32List = 9,
    kInt64List = 10,
    kFloat64List = 11,
    kList = 12,
    kMap = 13,
    kFloat32List = 14,
};

constexpr std::uint8_t kSize16 = 254;
constexpr std::uint8_t kSize32 = 255;

bool fitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

void writeInteger(ByteWriter& writer, std::int64_t value) {
    if (fitsInt32(value)) {
        writer.writeByte(kInt32);
        writer.writeInt32(static_cast<std::int32_t>(value));
    } else {
        writer.writeByte(kInt64);
        writer.writeInt64(value);
    }
}

template <typename T>
void writeTypedList(ByteWriter& writer, std::uint8_t type, const std::vector<T>& list) {
    writer.writeByte(type);
    StandardMessageCodec::writeSize(writer, list.size());
    writer.alignTo(sizeof(T));
    for (const T element : list) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            writer.writeInt32(element);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            writer.writeInt64(element);
        } else if constexpr (std::is_same_v<T, float>) {
            writer.writeFloat32(element);
        } else {
            writer.writeFloat64(element);
        }
    }
}

template <typename T>
std::vector<T> readTypedList(ByteReader& reader, const char* what) {
    const std::size_t size = StandardMessageCodec::readSize(reader);
    reader.alignTo(sizeof(T));
    // Checked before allocating, so a forged size cannot reserve gigabytes.
    if (size > reader.remaining() / sizeof(T)) {
        reader.require(size * sizeof(T), what);
    }
    std::vector<T> list;
    list.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            list.push_back(reader.readInt32());
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            list.push_back(reader.readInt64());
        } else if constexpr (std::is_same_v<T, float>) {
            list.push_back(reader.readFloat32());
        } else {
            list.push_back(reader.readFloat64());
        }
    }
    return list;
}

}  // namespace

const StandardMessageCodec& StandardMessageCodec::instance() {
    static const StandardMessageCodec codec;
    return codec;
}

std::vector<std::uint8_t> StandardMessageCodec::encodeMessage(const EncodableValue& value) const {
    std::vector<std::uint8_t> bytes;
    ByteWriter writer(bytes);
    writeValue(writer, value);
    return bytes;
}

EncodableValue StandardMessageCodec::decodeMessage(std::span<const std::uint8_t> message) const {
    ByteReader reader(message);
    EncodableValue value = readValue(reader);
    if (!reader.atEnd()) {
        throw CodecError::corrupted(std::to_string(reader.remaining()) +
                                    " unexpected bytes after the value");
    }
    return value;
}

void StandardMessageCodec::writeValue(ByteWriter& writer, const EncodableValue& value) const {
    writeValueAt(writer, value, 0);
}

EncodableValue StandardMessageCodec::readValue(ByteReader& reader) const {
    return readValueAt(reader, 0);
}

void StandardMessageCodec::writeSize(ByteWriter& writer, std::size_t size) {
    if (size < kSize16) {
        writer.writeByte(static_cast<std::uint8_t>(size));
    } else if (size <= std::numeric_limits<std::uint16_t>::max()) {
        writer.writeByte(kSize16);
        writer.writeUint16(static_cast<std::uint16_t>(size));
    } else if (size <= std::numeric_limits<std::uint32_t>::max()) {
        writer.writeByte(kSize32);
        writer.writeUint32(static_cast<std::uint32_t>(size));
    } else {
        throw CodecError("Value cannot be encoded: size " + std::to_string(size) +
                         " exceeds 32 bits");
    }
}

std::size_t StandardMessageCodec::readSize(ByteReader& reader) {
    const std::uint8_t first = reader.readByte();
    if (first < kSize16) {
        return first;
    }
    return first == kSize16 ? reader.readUint16() : reader.readUint32();
}

void StandardMessageCodec::writeValueAt(ByteWriter& writer, const EncodableValue& value,
                                        int depth) const {
    if (depth > kMaxNestingDepth) {
        throw CodecError("Value cannot be encoded: nested deeper than " +
                         std::to_string(kMaxNestingDepth) + " levels");
    }
    std::visit(
        [&](const auto& content) {
            using T = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                writer.writeByte(kNull);
            } else if constexpr (std::is_same_v<T, bool>) {
                writer.writeByte(content ? kTrue : kFalse);
            } else if constexpr (std::is_same_v<T, std::int32_t> ||
                                 std::is_same_v<T, std::int64_t>) {
                writeInteger(writer, content);
            } else if constexpr (std::is_same_v<T, double>) {
                writer.writeByte(kFloat64);
                writer.alignTo(8);
                writer.writeFloat64(content);
            } else if constexpr (std::is_same_v<T, std::string>) {
                writer.writeByte(kString);
                writeSize(writer, content.size());
                writer.writeBytes(reinterpret_cast<const std::uint8_t*>(content.data()),
                                  content.size());
            } else if constexpr (std::is_same_v<T, Uint8List>) {
                writer.writeByte(kUint8List);
                writeSize(writer, content.size());
                writer.writeBytes(content.data(), content.size());
            } else if constexpr (std::is_same_v<T, Int32List>) {
                writeTypedList(writer, kInt32List, content);
            } else if constexpr (std::is_same_v<T, Int64List>) {
                writeTypedList(writer, kInt64List, content);
            } else if constexpr (std::is_same_v<T, Float32List>) {
                writeTypedList(writer, kFloat32List, content);
            } else if constexpr (std::is_same_v<T, Float64List>) {
                writeTypedList(writer, kFloat64List, content);
            } else if constexpr (std::is_same_v<T, EncodableList>) {
                writer.writeByte(kList);
                writeSize(writer, content.size());
                for (const auto& element : content) {
                    writeValueAt(writer, element, depth + 1);
                }
            } else {
                static_assert(std::is_same_v<T, EncodableMap>);
                writer.writeByte(kMap);
                writeSize(writer, content.size());
                for (const auto& [key, entry] : content) {
                    writeValueAt(writer, key, depth + 1);
                    writeValueAt(writer, entry, depth + 1);
                }
            }
        },
        value.variant());
}

EncodableValue StandardMessageCodec::readValueAt(ByteReader& reader, int depth) const {
    if (depth > kMaxNestingDepth) {
        throw CodecError::corrupted("nested deeper than " + std::to_string(kMaxNestingDepth) +
                                    " levels");
    }
    const std::size_t typeOffset = reader.position();
    const std::uint8_t type = reader.readByte();
    switch (type) {
        case kNull:
            return {};
        case kTrue:
            return true;
        case kFalse:
            return false;
        case kInt32:
            return reader.readInt32();
        case kInt64:
            return reader.readInt64();
        case kFloat64:
            reader.alignTo(8);
            return reader.readFloat64();
        case kString: {
            const std::size_t size = readSize(reader);
            const auto bytes = reader.take(size);
            return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        case kUint8List: {
            const std::size_t size = readSize(reader);
            const auto bytes = reader.take(size);
            return Uint8List(bytes.begin(), bytes.end());
        }
        case kInt32List:
            return readTypedList<std::int32_t>(reader, "int32 list");
        case kInt64List:
            return readTypedList<std::int64_t>(reader, "int64 list");
        case kFloat32List:
            return readTypedList<float>(reader, "float32 list");
        case kFloat64List:
            return readTypedList<double>(reader, "float64 list");
        case kList: {
            const std::size_t size = readSize(reader);
            reader.require(size, "list");  // every element takes at least one byte
            EncodableList list;
            list.reserve(size);
            for (std::size_t i = 0; i < size; ++i) {
                list.push_back(readValueAt(reader, depth + 1));
            }
            return list;
        }
        case kMap: {
            const std::size_t size = readSize(reader);
            if (size > reader.remaining() / 2) {
                reader.require(size * 2, "map");  // a key and a value take two bytes at least
            }
            std::vector<EncodableMap::Entry> entries;
            entries.reserve(size);
            for (std::size_t i = 0; i < size; ++i) {
                EncodableValue key = readValueAt(reader, depth + 1);
                entries.emplace_back(std::move(key), readValueAt(reader, depth + 1));
            }
            return EncodableMap::fromEntries(std::move(entries));
        }
        default:
            throw CodecError::corrupted("unknown type byte " + std::to_string(type) +
                                        " at offset " + std::to_string(typeOffset));
    }
}

}  // namespace engine
