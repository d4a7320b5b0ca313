#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/encodable_value.h"

namespace engine {

class ByteReader;
class ByteWriter;

// The standard binary message encoding of UI-engine channels: one type byte, then the payload,
// little-endian. Integers that fit in 32 bits are written as int32 whatever their C++ width.
// Doubles and typed lists are aligned relative to the start of the message.
//
// Decoding never reads past the end of the input: malformed or truncated bytes throw CodecError
// ("Message corrupted: ..."), as do unknown type bytes, bytes left over after the value, and
// nesting deeper than kMaxNestingDepth (a guard against exhausting the stack). Encoding throws
// CodecError for values nested deeper than that, so whatever encodes also decodes.
//
// Stateless; instance() may be shared freely.
class StandardMessageCodec {
public:
    static constexpr int kMaxNestingDepth = 512;

    static const StandardMessageCodec& instance();

    std::vector<std::uint8_t> encodeMessage(const EncodableValue& value) const;
    // The whole input must be exactly one value; an empty input is an error too.
    EncodableValue decodeMessage(std::span<const std::uint8_t> message) const;

    // Building blocks for codecs that put several values in one message.
    void writeValue(ByteWriter& writer, const EncodableValue& value) const;
    EncodableValue readValue(ByteReader& reader) const;

    // Sizes: < 254 in one byte, up to 0xFFFF as 254 + uint16, else 255 + uint32.
    static void writeSize(ByteWriter& writer, std::size_t size);
    static std::size_t readSize(ByteReader& reader);

private:
    void writeValueAt(ByteWriter& writer, const EncodableValue& value, int depth) const;
    EncodableValue readValueAt(ByteReader& reader, int depth) const;
};

}  // namespace engine
