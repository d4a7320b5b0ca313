#pragma once

#include <string>
#include <string_view>

namespace boxstore::utf8 {

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF. The writer
// refuses what the reader would refuse, so no frame is ever written that replay cannot decode.
bool isValid(std::string_view text);

// Orders two texts by their UTF-16 code units, a prefix first. Both are expected to be UTF-8;
// other bytes still give a consistent total order.
int compareUtf16(std::string_view a, std::string_view b);

// Single-byte character texts (box names in references, big-integer digits) <-> UTF-8.
std::string fromLatin1(std::string_view bytes);
// False when a character is above U+00FF or the text is not valid UTF-8.
bool toLatin1(std::string_view text, std::string& out);

}  // namespace boxstore::utf8
