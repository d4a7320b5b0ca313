#pragma once

#include <string>

#include "boxstore/value.h"

namespace boxtool {

// Writes stored keys and values as JSON text on one line.
//   integers          JSON integers
//   real numbers      JSON numbers that always show a fraction or exponent ("1.0"), so they
//                     stay apart from integers; not-a-number and infinities as the texts
//                     "NaN", "Infinity", "-Infinity"
//   texts             JSON strings
//   byte arrays       base64 text
//   typed lists       arrays
//   maps              objects, in the stored pair order, when every key is a text; otherwise
//                     an array of [key, value] pairs
//   date-times        ISO 8601 text with milliseconds: "Z" for UTC, the local offset otherwise
//   big integers      their decimal text, as a JSON string
//   box references    {"box": name, "keys": [...]}
class JsonWriter {
public:
    static std::string key(const boxstore::Key& key);
    static std::string value(const boxstore::Value& value);

private:
    static void write(const boxstore::Value& value, std::string& out);
    static void writeString(const std::string& text, std::string& out);
    static void writeDouble(double d, std::string& out);
};

}  // namespace boxtool
