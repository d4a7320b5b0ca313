#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace boxstore {

// Little-endian output buffer for one batch of frames. Starts at 4096 bytes; when short it is
// replaced by one whose size is the smallest power of two at least twice the bytes it must hold.
// A box keeps one writer and reuses it between batches so a put costs no allocation.
class ByteWriter {
public:
    static constexpr std::size_t kInitialCapacity = 4096;

    void clear() { m_size = 0; }
    // Drops everything written after `size` bytes, e.g. a frame that was refused half-way.
    void truncate(std::size_t size) {
        if (size < m_size) {
            m_size = size;
        }
    }
    // Drops a buffer that one large batch left behind.
    void shrinkIfAbove(std::size_t bytes);

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    const std::uint8_t* data() const { return m_buffer.get(); }

    void writeU8(std::uint8_t v) {
        ensure(1);
        m_buffer[m_size++] = v;
    }
    void writeU32(std::uint32_t v) {
        ensure(4);
        putU32(m_size, v);
        m_size += 4;
    }
    void writeDouble(double v);
    void writeBytes(const void* bytes, std::size_t count);
    // Overwrites 4 bytes already written, for the frame length filled in after the frame.
    void patchU32(std::size_t position, std::uint32_t v) { putU32(position, v); }

private:
    void ensure(std::size_t more) {
        if (m_capacity - m_size < more) {
            grow(more);
        }
    }
    void grow(std::size_t more);
    void putU32(std::size_t at, std::uint32_t v) {
        m_buffer[at] = static_cast<std::uint8_t>(v);
        m_buffer[at + 1] = static_cast<std::uint8_t>(v >> 8);
        m_buffer[at + 2] = static_cast<std::uint8_t>(v >> 16);
        m_buffer[at + 3] = static_cast<std::uint8_t>(v >> 24);
    }

    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

}  // namespace boxstore
