#include "core/utils/document_list_utils.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Lists reach 100,000 documents and are recomputed on every keystroke of a search, so each
// operation finds its order first (indices and precomputed keys) and copies documents once.

namespace {

using Indices = std::vector<qsizetype>;

// Copying a document increments the reference counts of its strings: atomic operations, each
// waiting for a cache line somewhere on the heap. The lines of the documents a few places ahead
// are requested early so that those waits overlap.
QList<DocumentEntity> copied(const QList<DocumentEntity>& documents, const Indices& order) {
    constexpr std::size_t kAhead = 8;
    const std::size_t count = order.size();
    QList<DocumentEntity> result;
    result.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) {
            const DocumentEntity* later = &documents[order[i + 2 * kAhead]];
            __builtin_prefetch(later);
            __builtin_prefetch(reinterpret_cast<const char*>(later) + 64);
        }
        if (i + kAhead < count) {
            const DocumentEntity& next = documents[order[i + kAhead]];
            __builtin_prefetch(next.id.constData(), 1);
            __builtin_prefetch(next.name.constData(), 1);
            __builtin_prefetch(next.path.constData(), 1);
            __builtin_prefetch(next.extension.constData(), 1);
        }
        result.append(documents[order[i]]);
    }
    return result;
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

quint64 bigEndianWord(const char* bytes, std::size_t available) {
    quint64 word = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        word = (word << 8) | (k < available ? static_cast<unsigned char>(bytes[k]) : 0);
    }
    return word;
}

// Lower-cased names side by side in one buffer of ordered bytes; their first 24 bytes, packed
// into integers, decide most comparisons alone. Equal names keep their input order.
Indices nameOrder(const QList<DocumentEntity>& documents, const Indices& candidates,
                  bool descending) {
    struct NameKey {
        std::array<quint64, 3> words;  // bytes 0-23
        quint32 offset;
        quint32 length;
        qsizetype index;
    };
    constexpr quint32 kInlineBytes = 24;
    // Kept from sort to sort: fresh buffers of this size cost a page fault every 4 KiB.
    thread_local std::vector<char> names;
    thread_local std::vector<NameKey> keys;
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
        const qsizetype i = candidates[c];
        const QString& name = documents[i].name;
        // Lower case may hold up to three code units for one, each up to three bytes.
        const std::size_t room = 9 * static_cast<std::size_t>(name.size());
        if (used + room > names.size()) {
            names.resize(std::max(2 * names.size(), used + room));
        }
        const std::size_t offset = used;
        char* out = names.data() + offset;
        forEachLowered(name, [&](char16_t unit) { out = writeOrderedBytes(out, unit); });
        used = static_cast<std::size_t>(out - names.data());
        const std::size_t length = used - offset;
        const char* bytes = names.data() + offset;
        NameKey key{{}, static_cast<quint32>(offset), static_cast<quint32>(length), i};
        for (std::size_t w = 0; w < key.words.size(); ++w) {
            key.words[w] = bigEndianWord(bytes + 8 * w, length > 8 * w ? length - 8 * w : 0);
        }
        keys.push_back(key);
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
    // Candidates come in input order, so their indices ascend: the index breaks ties.
    if (descending) {
        std::sort(keys.begin(), keys.end(), [&](const NameKey& a, const NameKey& b) {
            const int order = compare(a, b);
            return order > 0 || (order == 0 && a.index < b.index);
        });
    } else {
        std::sort(keys.begin(), keys.end(), [&](const NameKey& a, const NameKey& b) {
            const int order = compare(a, b);
            return order < 0 || (order == 0 && a.index < b.index);
        });
    }
    Indices order;
    order.reserve(keys.size());
    for (const NameKey& key : keys) {
        order.push_back(key.index);
    }
    return order;
}

qint64 instantOf(const DocumentEntity& document) {
    return document.modified.toMSecsSinceEpoch();
}
qint64 sizeOf(const DocumentEntity& document) {
    return document.size;
}

// `candidates` (indices into `documents`) in the order of `sortType`.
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

// Indices of the documents of `type` (any type when none) whose name matches `query` (anything
// when it is empty once trimmed), in input order.
Indices matching(const QList<DocumentEntity>& documents, std::optional<DocumentType> type,
                 const QString& query) {
    const bool searching = !QStringView(query).trimmed().isEmpty();
    const QString needle = searching ? query.toLower() : QString();
    std::u16string scratch;
    Indices found;
    found.reserve(static_cast<std::size_t>(documents.size()));
    constexpr qsizetype kAhead = 8;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        if (searching && i + kAhead < documents.size()) {
            __builtin_prefetch(documents[i + kAhead].name.constData());
        }
        const DocumentEntity& document = documents[i];
        if ((!type || document.type == *type) &&
            (!searching || lowerCaseContains(document.name, needle, scratch))) {
            found.push_back(i);
        }
    }
    return found;
}

}  // namespace

QList<DocumentEntity> DocumentListUtils::sortDocuments(const QList<DocumentEntity>& documents,
                                                       SortType sortType) {
    Indices all(static_cast<std::size_t>(documents.size()));
    std::iota(all.begin(), all.end(), qsizetype{0});
    return copied(documents, sorted(documents, all, sortType));
}

QList<DocumentEntity> DocumentListUtils::filterByType(const QList<DocumentEntity>& documents,
                                                      std::optional<DocumentType> type) {
    if (!type) {
        return documents;
    }
    return copied(documents, matching(documents, type, QString()));
}

QList<DocumentEntity> DocumentListUtils::searchDocuments(const QList<DocumentEntity>& documents,
                                                         const QString& query) {
    // Only the emptiness test trims; the match uses the query as typed.
    if (QStringView(query).trimmed().isEmpty()) {
        return documents;
    }
    return copied(documents, matching(documents, std::nullopt, query));
}

QList<DocumentEntity> DocumentListUtils::compose(const QList<DocumentEntity>& documents,
                                                 SortType sortType,
                                                 std::optional<DocumentType> type,
                                                 const QString& query) {
    // Choosing first and sorting what is left gives the same list (choosing keeps the input
    // order, and so does the sort among equal documents) with one copy instead of three.
    return copied(documents, sorted(documents, matching(documents, type, query), sortType));
}
