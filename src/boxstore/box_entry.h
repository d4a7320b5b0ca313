#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "frame_codec.h"
#include "value.h"

namespace boxstore {

// A live entry: its value as stored (type byte and payload, checked when it was replayed or
// written), and where its frame lies in the data file. Keeping the bytes rather than the built
// value halves a box's memory and makes a put copy one buffer; reads build the value.
struct BoxEntry {
    static constexpr std::int64_t kNoOffset = -1;

    std::string encoded;
    std::uint32_t frameLength = 0;
    std::int64_t offset = kNoOffset;  // none while the frame has not reached the file

    Value value() const { return decodeValue(encoded); }
};

// The in-memory index of a box, in key order.
using BoxIndex = std::map<Key, BoxEntry>;

}  // namespace boxstore
