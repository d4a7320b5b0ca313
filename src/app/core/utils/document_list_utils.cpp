#include "core/utils/document_list_utils.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Lists reach 100,000 documents and are recomputed on every keystroke of a search, so each
// operation works on positions in the shared list (and precomputed keys), never on records.

namespace {

// Positions in the source list of the documents being ordered or chosen.
using Indices = OrderedDocuments::Positions;

Indices allPositions(const OrderedDocuments& documents) {
    Indices positions(static_cast<std::size_t>(documents.size()));
    for (qsizetype row = 0; row < documents.size(); ++row) {
        positions[static_cast<std::size_t>(row)] = documents.positionOf(row);
    }
    return positions;
}

constexpr char16_t lowerLatin1(char16_t unit) {
    const bool upper = (unit >= u'A' && unit <= u'Z') || (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7);
    return upper ? static_cast<char16_t>(unit + 0x20) : unit;
}

// Lower case without QString::toLower's tables and allocations for names in Latin-1 (nearly all):
// there every upper-case letter has a one-unit lower case 0x20 above it, as toLower gives it.
// Other names go through toLower. `emit` receives each lower-cased code unit.
template <typename Emit>
void forEachLowered(const QString& name, Emit emit) {
    char16_t any = 0;
    for (const QChar c : name) {
        any |= c.unicode();
    }
    if (any < 0x100) {
        for (const QChar c : name) {
            emit(lowerLatin1(c.unicode()));
        }
        return;
    }
    for (const QChar c : name.toLower()) {
        emit(c.unicode());
    }
}

enum class Found { yes, no, notLatin1 };

// The match in place, lower-casing as it compares, while the name is Latin-1 (nearly all).
// Before the first unit outside Latin-1 every unit lower-cases to one unit, so a match found
// there is where toLower would put it.
Found latin1Contains(QStringView name, QStringView needle) {
    const char16_t* units = name.utf16();
    const qsizetype n = name.size();
    const qsizetype m = needle.size();
    const char16_t* wanted = needle.utf16();
    qsizetype i = 0;
    for (; i + m <= n; ++i) {
        const char16_t unit = units[i];
        if (unit >= 0x100) {
            return Found::notLatin1;
        }
        if (lowerLatin1(unit) != wanted[0]) {
            continue;
        }
        qsizetype j = 1;
        for (; j < m; ++j) {
            const char16_t next = units[i + j];
            if (next >= 0x100) {
                return Found::notLatin1;
            }
            if (lowerLatin1(next) != wanted[j]) {
                break;
            }
        }
        if (j == m) {
            return Found::yes;
        }
    }
    for (; i < n; ++i) {
        if (units[i] >= 0x100) {
            return Found::notLatin1;  // toLower may lengthen the name there
        }
    }
    return Found::no;
}

// Whether the lower-cased `name` contains `needle` (already lower-cased, not empty). `scratch`
// is reused from name to name so that nothing is allocated.
bool lowerCaseContains(const QString& name, QStringView needle, std::u16string& scratch) {
    const Found found = latin1Contains(name, needle);
    if (found != Found::notLatin1) {
        return found == Found::yes;
    }
    scratch.clear();
    forEachLowered(name, [&](char16_t unit) { scratch.push_back(unit); });
    return QStringView(scratch.data(), static_cast<qsizetype>(scratch.size())).contains(needle);
}

// Indices of `candidates` ordered by an integer key, with an LSD radix sort over 11-bit digits
// (dates and sizes of a list span few of the 64 bits, so only a handful of passes run).
template <typename KeyOf>
Indices orderOf(const QList<DocumentEntity>& documents, const Indices& candidates, KeyOf keyOf,
                bool descending) {
    using Item = std::pair<quint64, qsizetype>;
    // Kept from sort to sort: fresh buffers of this size cost a page fault every 4 KiB.
    thread_local std::vector<Item> items;
    thread_local std::vector<Item> scratch;
    items.clear();
    items.reserve(candidates.size());
    quint64 lowest = ~quint64{0};
    quint64 highest = 0;
    for (const qsizetype i : candidates) {
        // Signed to unsigned order: flip the sign bit.
        const quint64 key = static_cast<quint64>(keyOf(documents[i])) ^ (quint64{1} << 63);
        lowest = std::min(lowest, key);
        highest = std::max(highest, key);
        items.emplace_back(key, i);
    }
    for (Item& item : items) {
        item.first = descending ? highest - item.first : item.first - lowest;
    }
    const quint64 span = highest - lowest;
    constexpr unsigned kBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    scratch.resize(items.size());
    std::vector<std::size_t> counts(kBuckets);
    for (unsigned shift = 0; shift < 64 && (span >> shift) != 0; shift += kBits) {
        std::fill(counts.begin(), counts.end(), 0);
        for (const Item& item : items) {
            ++counts[(item.first >> shift) & (kBuckets - 1)];
        }
        std::size_t position = 0;
        for (std::size_t& count : counts) {
            position += std::exchange(count, position);
        }
        for (const Item& item : items) {
            scratch[counts[(item.first >> shift) & (kBuckets - 1)]++] = item;
        }
        items.swap(scratch);
    }
    Indices order;
    order.reserve(items.size());
    for (const Item& item : items) {
        order.push_back(item.second);
    }
    return order;
}

// Writes `unit` as UTF-8 encodes a code point of that value (surrogates too, one by one) and
// returns the end. Byte order of such texts is the order of their UTF-16 code units, a shorter
// prefix first, and most names take one byte a character. At most three bytes are written.
char* writeOrderedBytes(char* out, char16_t unit) {
    if (unit < 0x80) {
        *out++ = static_cast<char>(unit);
    } else if (unit < 0x800) {
        *out++ = static_cast<char>(0xC0 | (unit >> 6));
        *out++ = static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (unit >> 12));
        *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (unit & 0x3F));
    }
    return out;
}

// The first eight bytes at `bytes` as a big-endian integer, so that integers order as the bytes.
quint64 bigEndianWord(const char* bytes) {
    quint64 word;
    std::memcpy(&word, bytes, sizeof word);
    return __builtin_bswap64(word);
}

// Writes the lower-cased `name` as ordered bytes and returns the end: at most nine bytes a unit
// (lower case may hold three units for one, each up to three bytes).
char* writeLoweredName(char* out, const QString& name) {
    const char16_t* units = QStringView(name).utf16();
    const qsizetype size = name.size();
    char16_t any = 0;
    for (qsizetype k = 0; k < size; ++k) {
        any |= units[k];
    }
    // ASCII, nearly every name: one byte a unit. Lowered here rather than through lowerLatin1,
    // whose wider test keeps this loop from vectorizing (1.5 ms on 100,000 names).
    if (any < 0x80) {
        for (qsizetype k = 0; k < size; ++k) {
            const char16_t unit = units[k];
            out[k] = static_cast<char>(unit >= u'A' && unit <= u'Z' ? unit + 0x20 : unit);
        }
        return out + size;
    }
    forEachLowered(name, [&](char16_t unit) { out = writeOrderedBytes(out, unit); });
    return out;
}

// One name to order: a word of its packed bytes and its place among the names.
struct RankedWord {
    quint64 word;
    std::size_t rank;
};

// Stable LSD radix sort by word, a byte a pass; a byte that every item shares costs no pass.
void radixSortByWord(RankedWord* items, RankedWord* scratch, std::size_t count) {
    std::array<std::array<quint32, 256>, 8> counts{};
    for (std::size_t i = 0; i < count; ++i) {
        const quint64 word = items[i].word;
        for (unsigned digit = 0; digit < 8; ++digit) {
            ++counts[digit][(word >> (8 * digit)) & 0xFF];
        }
    }
    RankedWord* from = items;
    RankedWord* to = scratch;
    for (unsigned digit = 0; digit < 8; ++digit) {
        std::array<quint32, 256>& next = counts[digit];
        const unsigned shift = 8 * digit;
        if (next[(from[0].word >> shift) & 0xFF] == count) {
            continue;
        }
        quint32 position = 0;
        for (quint32& slot : next) {
            position += std::exchange(slot, position);
        }
        for (std::size_t i = 0; i < count; ++i) {
            to[next[(from[i].word >> shift) & 0xFF]++] = from[i];
        }
        std::swap(from, to);
    }
    if (from != items) {
        std::copy(from, from + count, items);
    }
}

// Orders items that are equal in their first `level` words: by radix on word `level` (from
// `wordOf(rank, level)`), then each run of equal words by the next word; short runs and what
// is still equal after the last word go by `less`. Items come in rank order and radix sorting
// is stable, so equal words stay in rank order all the way down.
template <typename WordOf, typename Less>
void sortByWords(RankedWord* items, RankedWord* scratch, std::size_t count, std::size_t level,
                 const WordOf& wordOf, const Less& less) {
    constexpr std::size_t kShortRun = 32;
    constexpr std::size_t kWords = 3;
    if (count < kShortRun || level == kWords) {
        std::sort(items, items + count, less);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        items[i].word = wordOf(items[i].rank, level);
    }
    radixSortByWord(items, scratch, count);
    std::size_t start = 0;
    for (std::size_t i = 1; i <= count; ++i) {
        if (i == count || items[i].word != items[start].word) {
            if (i - start > 1) {
                sortByWords(items + start, scratch + start, i - start, level + 1, wordOf, less);
            }
            start = i;
        }
    }
}

// Lower-cased names side by side in one buffer of ordered bytes; their first 24 bytes, packed
// into integers, order most names by radix alone. Equal names keep their order in `candidates`.
Indices nameOrder(const QList<DocumentEntity>& documents, const Indices& candidates,
                  bool descending) {
    struct NameKey {
        std::array<quint64, 3> words;  // bytes 0-23, zero past the name's end
        quint32 offset;
        quint32 length;
    };
    constexpr quint32 kInlineBytes = 24;
    // Kept from sort to sort: fresh buffers of this size cost a page fault every 4 KiB.
    thread_local std::vector<char> names;
    thread_local std::vector<NameKey> keys;  // in the order of `candidates`: keys[rank]
    if (names.size() < candidates.size() * 32) {
        names.resize(candidates.size() * 32);
    }
    std::size_t used = 0;
    keys.clear();
    keys.reserve(candidates.size());
    constexpr std::size_t kAhead = 8;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (c + kAhead < candidates.size()) {
            __builtin_prefetch(documents[candidates[c + kAhead]].name.constData());
        }
        const QString& name = documents[candidates[c]].name;
        // The name, then zeros for the packed words to read past its end.
        const std::size_t room = 9 * static_cast<std::size_t>(name.size()) + kInlineBytes;
        if (used + room > names.size()) {
            names.resize(std::max(2 * names.size(), used + room));
        }
        const std::size_t offset = used;
        char* const start = names.data() + offset;
        char* const end = writeLoweredName(start, name);
        std::memset(end, 0, kInlineBytes);
        const auto length = static_cast<quint32>(end - start);
        used = offset + length;
        keys.push_back(NameKey{{bigEndianWord(start), bigEndianWord(start + 8),
                                bigEndianWord(start + 16)},
                               static_cast<quint32>(offset), length});
    }
    const char* bytes = names.data();
    // <0, 0, >0 as the names of a and b order.
    const auto compare = [bytes](const NameKey& a, const NameKey& b) {
        for (std::size_t w = 0; w < a.words.size(); ++w) {
            if (a.words[w] != b.words[w]) {
                return a.words[w] < b.words[w] ? -1 : 1;
            }
        }
        // Equal so far: the rest of the names decides, then the length.
        const quint32 shorter = std::min(a.length, b.length);
        if (shorter > kInlineBytes) {
            const int order = std::memcmp(bytes + a.offset + kInlineBytes,
                                          bytes + b.offset + kInlineBytes, shorter - kInlineBytes);
            if (order != 0) {
                return order;
            }
        }
        return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
    };
    const NameKey* const all = keys.data();
    // Equal names keep their order in `candidates`, which is the order of their ranks.
    const auto less = [&](const RankedWord& a, const RankedWord& b) {
        const int order = compare(all[a.rank], all[b.rank]);
        return (descending ? order > 0 : order < 0) || (order == 0 && a.rank < b.rank);
    };
    const auto wordOf = [&](std::size_t rank, std::size_t level) {
        const quint64 word = all[rank].words[level];
        return descending ? ~word : word;
    };
    thread_local std::vector<RankedWord> items;
    thread_local std::vector<RankedWord> scratch;
    items.resize(keys.size());
    scratch.resize(keys.size());
    for (std::size_t rank = 0; rank < keys.size(); ++rank) {
        items[rank].rank = rank;
    }
    sortByWords(items.data(), scratch.data(), items.size(), 0, wordOf, less);
    Indices order;
    order.reserve(items.size());
    for (const RankedWord& item : items) {
        order.push_back(candidates[item.rank]);
    }
    return order;
}

qint64 instantOf(const DocumentEntity& document) {
    return document.modified.toMSecsSinceEpoch();
}
qint64 sizeOf(const DocumentEntity& document) {
    return document.size;
}

// `candidates` (positions in `documents`) in the order of `sortType`; equal documents keep
// their order in `candidates`.
Indices sorted(const QList<DocumentEntity>& documents, const Indices& candidates,
               SortType sortType) {
    switch (sortType) {
        case SortType::dateDesc:
            return orderOf(documents, candidates, &instantOf, true);
        case SortType::dateAsc:
            return orderOf(documents, candidates, &instantOf, false);
        case SortType::nameAsc:
            return nameOrder(documents, candidates, false);
        case SortType::nameDesc:
            return nameOrder(documents, candidates, true);
        case SortType::sizeDesc:
            return orderOf(documents, candidates, &sizeOf, true);
        case SortType::sizeAsc:
            break;
    }
    return orderOf(documents, candidates, &sizeOf, false);
}

// Positions of the documents of `type` (any type when none) whose name matches `query`
// (anything when it is empty once trimmed), in row order.
Indices matching(const OrderedDocuments& rows, std::optional<DocumentType> type,
                 const QString& query) {
    const QList<DocumentEntity>& documents = rows.source();
    const bool searching = !QStringView(query).trimmed().isEmpty();
    const QString needle = searching ? query.toLower() : QString();
    std::u16string scratch;
    Indices found;
    found.reserve(static_cast<std::size_t>(rows.size()));
    constexpr qsizetype kAhead = 8;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (searching && row + kAhead < rows.size()) {
            __builtin_prefetch(documents[rows.positionOf(row + kAhead)].name.constData());
        }
        const qsizetype position = rows.positionOf(row);
        const DocumentEntity& document = documents[position];
        if ((!type || document.type == *type) &&
            (!searching || lowerCaseContains(document.name, needle, scratch))) {
            found.push_back(position);
        }
    }
    return found;
}

}  // namespace

OrderedDocuments DocumentListUtils::sortDocuments(const OrderedDocuments& documents,
                                                  SortType sortType) {
    return {documents.source(), sorted(documents.source(), allPositions(documents), sortType)};
}

OrderedDocuments DocumentListUtils::filterByType(const OrderedDocuments& documents,
                                                 std::optional<DocumentType> type) {
    if (!type) {
        return documents;
    }
    return {documents.source(), matching(documents, type, QString())};
}

OrderedDocuments DocumentListUtils::searchDocuments(const OrderedDocuments& documents,
                                                    const QString& query) {
    // Only the emptiness test trims; the match uses the query as typed.
    if (QStringView(query).trimmed().isEmpty()) {
        return documents;
    }
    return {documents.source(), matching(documents, std::nullopt, query)};
}

OrderedDocuments DocumentListUtils::compose(const OrderedDocuments& documents,
                                            SortType sortType, std::optional<DocumentType> type,
                                            const QString& query) {
    // Choosing first and sorting what is left gives the same list (choosing keeps the input
    // order, and so does the sort among equal documents).
    return {documents.source(),
            sorted(documents.source(), matching(documents, type, query), sortType)};
}
