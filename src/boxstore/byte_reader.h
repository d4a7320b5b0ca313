#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace boxstore {

// Little-endian reads bounded to one frame's bytes. Reading past the end throws
// RangeError("Not enough bytes available.") and never touches memory beyond the frame.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t remaining() const { return m_size - m_position; }
    std::size_t position() const { return m_position; }
    // Throws RangeError unless `count` more bytes are there; a 64-bit count so that element
    // counts times element sizes cannot overflow.
    void require(std::uint64_t count) const;

    std::uint8_t readU8();
    std::uint32_t readU32();
    double readDouble();
    std::string_view readBytes(std::size_t count);

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

}  // namespace boxstore
