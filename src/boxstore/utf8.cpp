#include "utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace boxstore::utf8 {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

bool isValid(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Fast path for ASCII runs, which is nearly every key and record field.
        while (end - p >= 16) {
            std::uint64_t words[2];
            std::memcpy(words, p, 16);
            if (((words[0] | words[1]) & 0x8080808080808080ull) != 0) {
                break;
            }
            p += 16;
        }
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ull) != 0) {
                break;
            }
            p += 8;
        }
        if (p == end) {
            break;
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const unsigned char c = *p;
        std::size_t left = static_cast<std::size_t>(end - p);
        if (c >= 0xC2 && c <= 0xDF) {
            if (left < 2 || !isContinuation(p[1])) {
                return false;
            }
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (left < 3 || !isContinuation(p[1]) || !isContinuation(p[2])) {
                return false;
            }
            if (c == 0xE0 && p[1] < 0xA0) {
                return false;  // overlong
            }
            if (c == 0xED && p[1] >= 0xA0) {
                return false;  // surrogate
            }
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (left < 4 || !isContinuation(p[1]) || !isContinuation(p[2]) ||
                !isContinuation(p[3])) {
                return false;
            }
            if (c == 0xF0 && p[1] < 0x90) {
                return false;  // overlong
            }
            if (c == 0xF4 && p[1] >= 0x90) {
                return false;  // above U+10FFFF
            }
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

int compareUtf16(std::string_view a, std::string_view b) {
    // Index keys are often paths with long shared prefixes: find the first difference a word
    // at a time.
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    std::size_t i = 0;
    while (common - i >= 8) {
        std::uint64_t wa;
        std::uint64_t wb;
        std::memcpy(&wa, a.data() + i, 8);
        std::memcpy(&wb, b.data() + i, 8);
        if (wa != wb) {
            if constexpr (std::endian::native == std::endian::little) {
                i += static_cast<std::size_t>(std::countr_zero(wa ^ wb)) / 8;
            } else {
                i += static_cast<std::size_t>(std::countl_zero(wa ^ wb)) / 8;
            }
            break;
        }
        i += 8;
    }
    while (i < common && a[i] == b[i]) {
        ++i;
    }
    if (i == common) {
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    // UTF-8 byte order is code point order. UTF-16 differs only where a supplementary character
    // (surrogate pair, lead byte F0..F4) meets one of U+E000..U+FFFF (lead byte EE or EF): the
    // surrogate sorts first. That can only matter when the first differing byte is a lead byte,
    // since a shared lead byte means both characters lie in the same range.
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    const bool aLead = !isContinuation(ca);
    const bool bLead = !isContinuation(cb);
    if (aLead && bLead) {
        const bool aSupplementary = ca >= 0xF0;
        const bool bSupplementary = cb >= 0xF0;
        const bool aHighBmp = ca == 0xEE || ca == 0xEF;
        const bool bHighBmp = cb == 0xEE || cb == 0xEF;
        if (aSupplementary && bHighBmp) {
            return -1;
        }
        if (bSupplementary && aHighBmp) {
            return 1;
        }
    }
    return ca < cb ? -1 : 1;
}

std::string fromLatin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool toLatin1(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
                   isContinuation(static_cast<unsigned char>(text[i + 1]))) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            out.push_back(static_cast<char>(((c & 0x03) << 6) | (next & 0x3F)));
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace boxstore::utf8
