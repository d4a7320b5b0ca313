#pragma once

#include <span>

// One replacement of the legacy Hindi conversion: every occurrence of `key` becomes
// `replacement`.
struct LegacyHindiEntry {
    const char16_t* key;
    const char16_t* replacement;
};

// The conversion table of text extracted from documents set in a legacy ASCII-based Hindi font
// (Kruti Dev style), in the order it must be applied: each entry works on the result of the ones
// before it, so whole syllables go before the single letters they are made of.
std::span<const LegacyHindiEntry> legacyHindiTable();
