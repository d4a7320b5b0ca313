#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "byte_reader.h"
#include "value.h"

namespace boxstore {

// A frame key as it lies in the frame's bytes, before it becomes a Key.
struct FrameKey {
    bool isText = false;
    std::int64_t integer = 0;
    std::string_view text;  // inside the frame's bytes

    Key toKey() const { return isText ? Key(std::string(text)) : Key(integer); }
};

// Reads frame keys and typed values from one frame's bytes. Throws BoxStoreError with the
// store's messages for content that has no decoding, RangeError for reads past the frame.
// Element counts are checked against the bytes left before anything is allocated.
class ValueDecoder {
public:
    // What the bytes are trusted with. Bytes that checkFrame or appendFrame produced hold
    // valid UTF-8 already: reading them back skips that test (bounds are still checked).
    enum class Text { check, alreadyChecked };

    // What a read returns when it only checks.
    struct Checked {};
    template <bool kBuild>
    using ReadResult = std::conditional_t<kBuild, Value, Checked>;

    explicit ValueDecoder(ByteReader& in, Text text = Text::check) : m_in(in), m_text(text) {}

    Key readKey() { return readFrameKey().toKey(); }
    // The key without copying its text, which stays valid as long as the frame's bytes.
    FrameKey readFrameKey();
    Value readValue() { return read<true>(0); }
    // Checks a value exactly as readValue would, without building it.
    void skipValue() { read<false>(0); }

private:
    template <bool kBuild>
    ReadResult<kBuild> read(int depth);
    // One reader per kind of value, after its type byte.
    template <bool kBuild>
    ReadResult<kBuild> readScalar(std::uint8_t type);
    template <bool kBuild>
    ReadResult<kBuild> readIntList();
    template <bool kBuild>
    ReadResult<kBuild> readDoubleList();
    template <bool kBuild>
    ReadResult<kBuild> readBoolList();
    template <bool kBuild>
    ReadResult<kBuild> readTextList();
    template <bool kBuild>
    ReadResult<kBuild> readList(int depth);
    template <bool kBuild>
    ReadResult<kBuild> readMap(int depth);
    template <bool kBuild>
    ReadResult<kBuild> readBoxReferences();
    std::string_view readText(std::size_t byteCount);
    std::int64_t readInteger();

    ByteReader& m_in;
    Text m_text;
};

}  // namespace boxstore
