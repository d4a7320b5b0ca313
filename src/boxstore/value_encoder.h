#pragma once

#include <string>

#include "byte_writer.h"
#include "value.h"

namespace boxstore {

// Writes keys in the frame-key encoding and values as typed values. Refuses (BoxStoreError)
// anything the decoder could not read back: unstorable keys, malformed UTF-8, over-long big
// integers or reference box names, values nested too deeply.
class ValueEncoder {
public:
    explicit ValueEncoder(ByteWriter& out) : m_out(out) {}

    // Throws BoxStoreError naming the limit when a frame cannot hold `key`.
    static void checkKey(const Key& key);

    void writeKey(const Key& key);
    void writeValue(const Value& value) { writeValue(value, 0); }

private:
    void writeValue(const Value& value, int depth);
    // One writer per kind of value, type byte included.
    template <typename T>
    void writeScalar(const T& v);
    template <typename T>
    void writeTypedList(const T& list);
    void writeList(const List& list, int depth);
    void writeMap(const Map& map, int depth);
    void writeBigInt(const BigInt& v);
    void writeBoxReferences(const BoxReferences& refs);
    void writeCount(std::size_t count);
    void writeText(const std::string& text);
    void writeInteger(std::int64_t v) { m_out.writeDouble(static_cast<double>(v)); }

    ByteWriter& m_out;
    std::string m_scratch;
};

}  // namespace boxstore
