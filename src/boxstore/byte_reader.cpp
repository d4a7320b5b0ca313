#include "byte_reader.h"

#include <cstring>

#include "box_store_error.h"

namespace boxstore {

void ByteReader::require(std::uint64_t count) const {
    if (count > remaining()) {
        throw RangeError();
    }
}

std::uint8_t ByteReader::readU8() {
    require(1);
    return m_data[m_position++];
}

std::uint32_t ByteReader::readU32() {
    require(4);
    const std::uint8_t* p = m_data + m_position;
    m_position += 4;
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

double ByteReader::readDouble() {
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

std::string_view ByteReader::readBytes(std::size_t count) {
    require(count);
    const char* p = reinterpret_cast<const char*>(m_data + m_position);
    m_position += count;
    return {p, count};
}

}  // namespace boxstore
