#include "text_sort.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "utf8.h"

namespace boxstore {

namespace {

// Texts are compared seven bytes at a time; the low byte of a word counts the bytes present.
constexpr std::size_t kWordBytes = 7;
constexpr std::size_t kInsertionSortBelow = 16;
constexpr std::size_t kPrefetchAhead = 8;

struct Item {
    std::uint64_t word;  // the text's bytes from the current depth, see wordAt
    const char* text;
    std::uint32_t size;
    std::uint32_t tag;
};

// UTF-8 byte order is code point order, UTF-16 puts supplementary characters (lead bytes
// F0..F4) before U+E000..U+FFFF (lead bytes EE, EF). Moving EE and EF above every other byte
// gives byte order the UTF-16 order, exactly as compareUtf16 decides at the first difference.
std::uint64_t toUtf16Order(std::uint64_t word) {
    std::uint64_t out = word & 0xFF;
    for (int shift = 56; shift >= 8; shift -= 8) {
        std::uint64_t b = (word >> shift) & 0xFF;
        if (b >= 0xF0) {
            b -= 2;
        } else if (b == 0xEE || b == 0xEF) {
            b += 0x10;
        }
        out |= b << shift;
    }
    return out;
}

// Up to seven bytes of the text from `depth`, first byte highest, missing bytes zero, and in
// the low byte how many are present. Words compare as the texts' remainders do; two equal words
// that count fewer than seven bytes belong to equal texts.
std::uint64_t wordAt(const Item& item, std::size_t depth) {
    const std::size_t left = item.size > depth ? item.size - depth : 0;
    std::uint64_t word = 0;
    if (left >= 8) {
        std::uint64_t raw;
        std::memcpy(&raw, item.text + depth, 8);
        if constexpr (std::endian::native == std::endian::little) {
            raw = __builtin_bswap64(raw);
        }
        word = raw & ~std::uint64_t{0xFF};
    } else {
        for (std::size_t i = 0; i < left && i < kWordBytes; ++i) {
            word |= std::uint64_t{static_cast<unsigned char>(item.text[depth + i])} << (56 - 8 * i);
        }
    }
    if ((word & 0x8080808080808000ull) != 0) {
        word = toUtf16Order(word);
    }
    return word | (left < kWordBytes ? left : kWordBytes);
}

// Items that agree on their first `depth` bytes.
bool before(const Item& a, const Item& b, std::size_t depth) {
    if (a.word != b.word) {
        return a.word < b.word;
    }
    if ((a.word & 0xFF) == kWordBytes) {
        const std::size_t next = depth + kWordBytes;
        const int order = utf8::compareUtf16(std::string_view(a.text, a.size).substr(next),
                                             std::string_view(b.text, b.size).substr(next));
        if (order != 0) {
            return order < 0;
        }
    }
    return a.tag < b.tag;
}

void insertionSort(Item* items, std::size_t n, std::size_t depth) {
    for (std::size_t i = 1; i < n; ++i) {
        Item item = items[i];
        std::size_t j = i;
        for (; j > 0 && before(item, items[j - 1], depth); --j) {
            items[j] = items[j - 1];
        }
        items[j] = item;
    }
}

std::uint64_t medianOfThree(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    if (a < b) {
        return b < c ? b : (a < c ? c : a);
    }
    return a < c ? a : (b < c ? c : b);
}

// `items` agree on their first `depth` bytes and hold their words at that depth. `budget`
// bounds the partitions on one path, as introsort does, against inputs that defeat the pivot.
void sortFrom(Item* items, std::size_t n, std::size_t depth, int budget) {
    while (n >= kInsertionSortBelow) {
        if (budget-- == 0) {
            std::sort(items, items + n,
                      [depth](const Item& a, const Item& b) { return before(a, b, depth); });
            return;
        }
        const std::uint64_t pivot =
            medianOfThree(items[0].word, items[n / 2].word, items[n - 1].word);
        std::size_t lt = 0;
        std::size_t i = 0;
        std::size_t gt = n;
        while (i < gt) {
            if (items[i].word < pivot) {
                std::swap(items[lt++], items[i++]);
            } else if (items[i].word > pivot) {
                std::swap(items[i], items[--gt]);
            } else {
                ++i;
            }
        }
        sortFrom(items, lt, depth, budget);
        sortFrom(items + gt, n - gt, depth, budget);
        items += lt;
        n = gt - lt;
        if ((pivot & 0xFF) < kWordBytes) {
            // The texts are equal.
            std::sort(items, items + n, [](const Item& a, const Item& b) { return a.tag < b.tag; });
            return;
        }
        depth += kWordBytes;
        for (std::size_t k = 0; k < n; ++k) {
            // The texts lie all over memory: ask for the next ones early.
            if (k + kPrefetchAhead < n) {
                __builtin_prefetch(items[k + kPrefetchAhead].text + depth);
            }
            items[k].word = wordAt(items[k], depth);
        }
    }
    insertionSort(items, n, depth);
}

}  // namespace

void sortTexts(std::span<TextSortItem> items, std::size_t sharedPrefix) {
    std::vector<Item> work;
    work.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i + kPrefetchAhead < items.size()) {
            __builtin_prefetch(items[i + kPrefetchAhead].text.data() + sharedPrefix);
        }
        const TextSortItem& item = items[i];
        work.push_back(
            Item{0, item.text.data(), static_cast<std::uint32_t>(item.text.size()), item.tag});
        work.back().word = wordAt(work.back(), sharedPrefix);
    }
    sortFrom(work.data(), work.size(), sharedPrefix,
             2 * std::bit_width(work.size()) + 2 * 256 / kWordBytes);
    for (std::size_t i = 0; i < work.size(); ++i) {
        items[i] = TextSortItem{std::string_view(work[i].text, work[i].size), work[i].tag};
    }
}

}  // namespace boxstore
