#include "byte_writer.h"

#include <bit>
#include <cstring>
#include <new>

namespace boxstore {

void ByteWriter::shrinkIfAbove(std::size_t bytes) {
    if (m_capacity > bytes) {
        m_buffer.reset();
        m_capacity = 0;
        m_size = 0;
    }
}

void ByteWriter::writeDouble(double v) {
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    ensure(8);
    putU32(m_size, static_cast<std::uint32_t>(bits));
    putU32(m_size + 4, static_cast<std::uint32_t>(bits >> 32));
    m_size += 8;
}

void ByteWriter::writeBytes(const void* bytes, std::size_t count) {
    if (count == 0) {
        return;
    }
    ensure(count);
    std::memcpy(m_buffer.get() + m_size, bytes, count);
    m_size += count;
}

void ByteWriter::grow(std::size_t more) {
    const std::size_t needed = m_size + more;
    if (needed < m_size) {
        throw std::bad_alloc();
    }
    std::size_t capacity = kInitialCapacity;
    if (m_capacity != 0 || needed > kInitialCapacity) {
        if (needed > (std::size_t{1} << 62)) {
            throw std::bad_alloc();
        }
        capacity = std::bit_ceil(needed * 2);
    }
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (m_size > 0) {
        std::memcpy(buffer.get(), m_buffer.get(), m_size);
    }
    m_buffer = std::move(buffer);
    m_capacity = capacity;
}

}  // namespace boxstore
