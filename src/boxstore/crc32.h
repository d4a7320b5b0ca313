#pragma once

#include <cstddef>
#include <cstdint>

namespace boxstore {

// The CRC-32 of zlib's crc32() (ISO-HDLC, reflected 0xEDB88320), folded with carry-less
// multiplication where the processor has it: opening a box checks every byte of its file.
std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size);

// Whether crc32Of uses the folding path on this processor (for tests).
bool crc32IsFolded();

}  // namespace boxstore
