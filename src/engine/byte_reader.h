#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// Reads little-endian primitives from a byte span without ever reading past its end: every read
// checks the remaining length first and throws CodecError ("Message corrupted: ...") instead.
// The span must stay alive while the reader is used.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : m_data(data) {}

    std::uint8_t readByte();
    std::uint16_t readUint16();
    std::uint32_t readUint32();
    std::int32_t readInt32();
    std::int64_t readInt64();
    float readFloat32();
    double readFloat64();

    // The next `size` bytes, consumed.
    std::span<const std::uint8_t> take(std::size_t size);

    // Skips padding until the position is a multiple of `alignment` from the message start.
    void alignTo(std::size_t alignment);

    // Throws unless at least `size` bytes remain; `what` names the item for the error text.
    void require(std::size_t size, const char* what) const;

    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_data.size() - m_position; }
    bool atEnd() const { return m_position == m_data.size(); }

private:
    std::uint64_t readLittleEndian(std::size_t width, const char* what);

    std::span<const std::uint8_t> m_data;
    std::size_t m_position = 0;
};

}  // namespace engine
