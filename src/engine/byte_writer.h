#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Appends little-endian primitives to a byte buffer. Alignment is measured from the start of the
// buffer, which is the start of the message.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& buffer) : m_buffer(buffer) {}

    void writeByte(std::uint8_t value) { m_buffer.push_back(value); }
    void writeBytes(const std::uint8_t* data, std::size_t size);
    void writeUint16(std::uint16_t value);
    void writeUint32(std::uint32_t value);
    void writeInt32(std::int32_t value);
    void writeInt64(std::int64_t value);
    void writeFloat32(float value);
    void writeFloat64(double value);

    // Pads with zero bytes until the position is a multiple of `alignment`.
    void alignTo(std::size_t alignment);

    std::size_t position() const { return m_buffer.size(); }

private:
    void writeLittleEndian(std::uint64_t value, std::size_t width);

    std::vector<std::uint8_t>& m_buffer;
};

}  // namespace engine
