#include "frame_codec.h"

#include <limits>

#include "box_store_error.h"
#include "byte_reader.h"
#include "crc32.h"
#include "value_decoder.h"
#include "value_encoder.h"

namespace boxstore {

std::uint32_t frameChecksum(const std::uint8_t* data, std::size_t size) {
    return crc32Of(data, size);
}

AppendedFrame appendFrame(ByteWriter& out, const Key& key, const Value* value) {
    const std::size_t start = out.size();
    try {
        AppendedFrame appended;
        out.writeU32(0);  // length, filled in below
        ValueEncoder encoder(out);
        encoder.writeKey(key);
        appended.valueStart = out.size();
        if (value != nullptr) {
            encoder.writeValue(*value);
        }
        appended.valueSize = out.size() - appended.valueStart;
        const std::size_t length = out.size() - start + kChecksumSize;
        if (length > std::numeric_limits<std::uint32_t>::max()) {
            throw BoxStoreError("Cannot write, a frame would be larger than 4294967295 bytes.");
        }
        out.patchU32(start, static_cast<std::uint32_t>(length));
        out.writeU32(frameChecksum(out.data() + start, length - kChecksumSize));
        appended.length = static_cast<std::uint32_t>(length);
        return appended;
    } catch (...) {
        out.truncate(start);
        throw;
    }
}

DecodedFrame decodeFrame(const std::uint8_t* frame, std::uint32_t length) {
    ByteReader reader(frame + kFrameLengthSize, length - kFrameLengthSize - kChecksumSize);
    ValueDecoder decoder(reader);
    DecodedFrame decoded{decoder.readKey(), std::nullopt};
    if (reader.remaining() > 0) {
        decoded.value = decoder.readValue();
    }
    return decoded;
}

}  // namespace boxstore

namespace boxstore {

CheckedFrame checkFrame(const std::uint8_t* frame, std::uint32_t length) {
    ByteReader reader(frame + kFrameLengthSize, length - kFrameLengthSize - kChecksumSize);
    ValueDecoder decoder(reader);
    CheckedFrame checked{decoder.readFrameKey(), true, {}};
    if (reader.remaining() > 0) {
        const std::size_t start = reader.position();
        decoder.skipValue();
        checked.isDeletion = false;
        checked.encodedValue =
            std::string_view(reinterpret_cast<const char*>(frame + kFrameLengthSize + start),
                             reader.position() - start);
    }
    return checked;
}

Value decodeValue(std::string_view encodedValue) {
    ByteReader reader(reinterpret_cast<const std::uint8_t*>(encodedValue.data()),
                      encodedValue.size());
    ValueDecoder decoder(reader, ValueDecoder::Text::alreadyChecked);
    return decoder.readValue();
}

}  // namespace boxstore
