#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace boxstore {

// Little-endian reads bounded to one frame's bytes. Reading past the end throws
// RangeError("Not enough bytes available.") and never touches memory beyond the frame.
// The reads are inline: opening a box decodes every field of every frame through them.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t remaining() const { return m_size - m_position; }
    std::size_t position() const { return m_position; }
    // Throws RangeError unless `count` more bytes are there; a 64-bit count so that element
    // counts times element sizes cannot overflow.
    void require(std::uint64_t count) const {
        if (count > remaining()) {
            throwRangeError();
        }
    }

    std::uint8_t readU8() {
        require(1);
        return m_data[m_position++];
    }

    std::uint32_t readU32() {
        require(4);
        const std::uint8_t* p = m_data + m_position;
        m_position += 4;
        return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
               (std::uint32_t{p[3]} << 24);
    }

    double readDouble() {
        require(8);
        const std::uint8_t* p = m_data + m_position;
        m_position += 8;
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) {
            bits = (bits << 8) | p[i];
        }
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

    std::string_view readBytes(std::size_t count) {
        require(count);
        const char* p = reinterpret_cast<const char*>(m_data + m_position);
        m_position += count;
        return {p, count};
    }

private:
    [[noreturn]] static void throwRangeError();

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

}  // namespace boxstore
