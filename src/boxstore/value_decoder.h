#pragma once

#include "byte_reader.h"
#include "value.h"

namespace boxstore {

// Reads frame keys and typed values from one frame's bytes. Throws BoxStoreError with the
// store's messages for content that has no decoding, RangeError for reads past the frame.
// Element counts are checked against the bytes left before anything is allocated.
class ValueDecoder {
public:
    // What the bytes are trusted with. Bytes that checkFrame or appendFrame produced hold
    // valid UTF-8 already: reading them back skips that test (bounds are still checked).
    enum class Text { check, alreadyChecked };

    explicit ValueDecoder(ByteReader& in, Text text = Text::check) : m_in(in), m_text(text) {}

    Key readKey();
    Value readValue() { return read<true>(0); }
    // Checks a value exactly as readValue would, without building it.
    void skipValue() { read<false>(0); }

private:
    template <bool kBuild>
    Value read(int depth);
    // One reader per kind of value, after its type byte.
    template <bool kBuild>
    Value readScalar(std::uint8_t type);
    template <bool kBuild>
    Value readIntList();
    template <bool kBuild>
    Value readDoubleList();
    template <bool kBuild>
    Value readBoolList();
    template <bool kBuild>
    Value readTextList();
    template <bool kBuild>
    Value readList(int depth);
    template <bool kBuild>
    Value readMap(int depth);
    template <bool kBuild>
    Value readBoxReferences();
    std::string_view readText(std::size_t byteCount);
    std::int64_t readInteger();

    ByteReader& m_in;
    Text m_text;
};

}  // namespace boxstore
