#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace boxstore {

// A text to sort and what it stands for.
struct TextSortItem {
    std::string_view text;
    std::uint32_t tag = 0;
};

// Sorts by utf8::compareUtf16 of the texts, equal texts by tag. All texts share their first
// `sharedPrefix` bytes (0 when that is not known).
//
// Box keys are often paths that share long prefixes, and opening a box sorts all of them: this
// is a three-way radix quicksort on seven bytes at a time, so the bytes that the texts of a
// group share are read once per text rather than once per comparison.
void sortTexts(std::span<TextSortItem> items, std::size_t sharedPrefix = 0);

}  // namespace boxstore
