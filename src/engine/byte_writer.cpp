#include "engine/byte_writer.h"

#include <bit>

namespace engine {

void ByteWriter::writeBytes(const std::uint8_t* data, std::size_t size) {
    if (size > 0) {
        m_buffer.insert(m_buffer.end(), data, data + size);
    }
}

void ByteWriter::writeUint16(std::uint16_t value) {
    writeLittleEndian(value, 2);
}

void ByteWriter::writeUint32(std::uint32_t value) {
    writeLittleEndian(value, 4);
}

void ByteWriter::writeInt32(std::int32_t value) {
    writeLittleEndian(static_cast<std::uint32_t>(value), 4);
}

void ByteWriter::writeInt64(std::int64_t value) {
    writeLittleEndian(static_cast<std::uint64_t>(value), 8);
}

void ByteWriter::writeFloat32(float value) {
    writeLittleEndian(std::bit_cast<std::uint32_t>(value), 4);
}

void ByteWriter::writeFloat64(double value) {
    writeLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void ByteWriter::alignTo(std::size_t alignment) {
    while (m_buffer.size() % alignment != 0) {
        m_buffer.push_back(0);
    }
}

void ByteWriter::writeLittleEndian(std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        m_buffer.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace engine
