#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "byte_writer.h"
#include "value.h"
#include "value_decoder.h"

namespace boxstore {

// Frame: u32 length L (whole frame), key, typed value (absent in a deletion), u32 CRC-32 of
// the first L - 4 bytes. Little-endian.
inline constexpr std::size_t kFrameLengthSize = 4;
inline constexpr std::size_t kChecksumSize = 4;
inline constexpr std::uint32_t kMinFrameLength = 8;

std::uint32_t frameChecksum(const std::uint8_t* data, std::size_t size);

// Where one appended frame lies in the writer's buffer.
struct AppendedFrame {
    std::uint32_t length = 0;
    std::size_t valueStart = 0;  // the value's type byte
    std::size_t valueSize = 0;   // 0 for a deletion
};

// Appends one frame (a deletion when `value` is null). When the key or value is refused,
// BoxStoreError is thrown and nothing stays appended.
AppendedFrame appendFrame(ByteWriter& out, const Key& key, const Value* value);

struct DecodedFrame {
    Key key;
    std::optional<Value> value;  // none: a deletion frame
};

// Decodes the key and value of a frame whose length and checksum were already checked.
// `frame` points at the length field; `length` is L. Bytes after the value are ignored.
DecodedFrame decodeFrame(const std::uint8_t* frame, std::uint32_t length);

struct CheckedFrame {
    FrameKey key;  // its text inside the frame's bytes
    bool isDeletion = false;
    std::string_view encodedValue;  // type byte and payload, inside the frame's bytes
};

// Like decodeFrame, with the same errors, but leaves the value encoded: the index keeps a
// value's bytes and builds it when it is read.
CheckedFrame checkFrame(const std::uint8_t* frame, std::uint32_t length);

// Builds a value from bytes that checkFrame or appendFrame produced.
Value decodeValue(std::string_view encodedValue);

}  // namespace boxstore
