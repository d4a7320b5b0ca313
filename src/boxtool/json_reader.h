#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "boxstore/value.h"

namespace boxtool {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one JSON document into a stored value: null, booleans, texts; numbers without a
// fraction or exponent that fit 64 bits as integers, other numbers as real numbers; arrays as
// lists; objects as maps with text keys in the order they are written. Throws JsonError.
class JsonReader {
public:
    static boxstore::Value parse(std::string_view json);

private:
    explicit JsonReader(std::string_view json) : m_json(json) {}

    boxstore::Value readValue(int depth);
    boxstore::Value readNumber();
    std::string readString();
    void appendCodePoint(std::uint32_t codePoint, std::string& out);
    std::uint32_t readHex4();
    void skipSpace();
    bool consume(char c);
    void expect(char c);
    [[noreturn]] void fail(const std::string& what) const;

    std::string_view m_json;
    std::size_t m_pos = 0;
};

}  // namespace boxtool
