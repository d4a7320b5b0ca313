#include "engine/byte_reader.h"

#include <bit>
#include <string>

#include "engine/codec_error.h"

namespace engine {

std::uint8_t ByteReader::readByte() {
    return static_cast<std::uint8_t>(readLittleEndian(1, "byte"));
}

std::uint16_t ByteReader::readUint16() {
    return static_cast<std::uint16_t>(readLittleEndian(2, "16-bit size"));
}

std::uint32_t ByteReader::readUint32() {
    return static_cast<std::uint32_t>(readLittleEndian(4, "32-bit size"));
}

std::int32_t ByteReader::readInt32() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(readLittleEndian(4, "int32")));
}

std::int64_t ByteReader::readInt64() {
    return static_cast<std::int64_t>(readLittleEndian(8, "int64"));
}

float ByteReader::readFloat32() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(readLittleEndian(4, "float32")));
}

double ByteReader::readFloat64() {
    return std::bit_cast<double>(readLittleEndian(8, "float64"));
}

std::span<const std::uint8_t> ByteReader::take(std::size_t size) {
    require(size, "data");
    auto result = m_data.subspan(m_position, size);
    m_position += size;
    return result;
}

void ByteReader::alignTo(std::size_t alignment) {
    const std::size_t misalignment = m_position % alignment;
    if (misalignment != 0) {
        const std::size_t padding = alignment - misalignment;
        require(padding, "alignment padding");
        m_position += padding;
    }
}

void ByteReader::require(std::size_t size, const char* what) const {
    if (size > remaining()) {
        throw CodecError::corrupted(std::string(what) + " needs " + std::to_string(size) +
                                    " bytes at offset " + std::to_string(m_position) + ", only " +
                                    std::to_string(remaining()) + " left");
    }
}

std::uint64_t ByteReader::readLittleEndian(std::size_t width, const char* what) {
    require(width, what);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= std::uint64_t{m_data[m_position + i]} << (8 * i);
    }
    m_position += width;
    return value;
}

}  // namespace engine
