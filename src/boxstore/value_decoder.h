#pragma once

#include "byte_reader.h"
#include "value.h"

namespace boxstore {

// Reads frame keys and typed values from one frame's bytes. Throws BoxStoreError with the
// store's messages for content that has no decoding, RangeError for reads past the frame.
// Element counts are checked against the bytes left before anything is allocated.
class ValueDecoder {
public:
    explicit ValueDecoder(ByteReader& in) : m_in(in) {}

    Key readKey();
    Value readValue() { return read<true>(0); }
    // Checks a value exactly as readValue would, without building it.
    void skipValue() { read<false>(0); }

private:
    template <bool kBuild>
    Value read(int depth);
    std::string_view readText(std::size_t byteCount);
    std::int64_t readInteger();

    ByteReader& m_in;
};

}  // namespace boxstore
