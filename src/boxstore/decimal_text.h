#pragma once

#include <string_view>

namespace boxstore {

// The text of a big integer: an optional sign and at least one decimal digit.
inline bool isDecimalIntegerText(std::string_view text) {
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (i == text.size()) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace boxstore
