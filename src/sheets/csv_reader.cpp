#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "sheets/spreadsheet_reader.h"
#include "sheets/utf8_text.h"

namespace sheets {

namespace {

constexpr char kCandidates[] = {',', ';', '\t', '|'};

// Skips a byte-order mark and reads a leading "sep=" line; returns where the data starts.
qsizetype readPreamble(QByteArrayView bytes, char* separator) {
    qsizetype start = 0;
    if (bytes.size() >= 3 && bytes.first(3) == QByteArrayView("\xEF\xBB\xBF")) {
        start = 3;
    }
    const QByteArrayView rest = bytes.sliced(start);
    if (rest.size() >= 5 && rest.first(4).toByteArray().toLower() == "sep=") {
        const char sep = rest[4];
        qsizetype end = 5;
        while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r') ++end;
        if (sep != '\n' && sep != '\r' && sep != '"') {
            *separator = sep;
            if (end < rest.size() && rest[end] == '\r') ++end;
            if (end < rest.size() && rest[end] == '\n') ++end;
            return start + end;
        }
    }
    return start;
}

}  // namespace

char detectCsvSeparator(QByteArrayView bytes) {
    char declared = 0;
    const qsizetype start = readPreamble(bytes, &declared);
    if (declared != 0) {
        return declared;
    }
    // Counts outside quotes on the first line that has any candidate, within the first 64 KiB.
    const qsizetype end = std::min<qsizetype>(bytes.size(), start + 65536);
    int counts[4] = {0, 0, 0, 0};
    bool quoted = false;
    for (qsizetype i = start; i < end; ++i) {
        const char c = bytes[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            if (counts[0] + counts[1] + counts[2] + counts[3] > 0) break;
        } else if (!quoted) {
            for (int k = 0; k < 4; ++k) {
                if (c == kCandidates[k]) ++counts[k];
            }
        }
    }
    int best = 0;
    for (int k = 1; k < 4; ++k) {
        if (counts[k] > counts[best]) best = k;
    }
    return kCandidates[best];
}

namespace {

// The first byte at or after p that is the separator or a line end, or end.
const char* findSpecial(const char* p, const char* end, char separator) {
#if defined(__SSE2__)
    const __m128i sep = _mm_set1_epi8(separator);
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, sep), _mm_cmpeq_epi8(chunk, lf)),
                                         _mm_cmpeq_epi8(chunk, cr));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    while (p < end && *p != separator && *p != '\n' && *p != '\r') ++p;
    return p;
}

// Cells and texts to make room for, from the share of separators and line ends in the start.
std::size_t estimateCells(const char* data, qsizetype size, char separator) {
    const qsizetype sample = std::min<qsizetype>(size, 1 << 20);
    std::size_t marks = 0;
    for (qsizetype i = 0; i < sample; ++i) {
        const char c = data[i];
        marks += (c == separator) | (c == '\n');
    }
    return std::size_t(double(marks) * double(size) / double(std::max<qsizetype>(sample, 1)) * 1.05) + 16;
}

}  // namespace

ReadResult readCsvBytes(QByteArrayView bytes, const ReadLimits& limits) {
    auto workbook = std::make_shared<Workbook>();
    TextPool& pool = *workbook->pool;
    SheetBuilder builder(workbook->pool);

    char separator = 0;
    const qsizetype start = readPreamble(bytes, &separator);
    if (separator == 0) {
        separator = detectCsvSeparator(bytes);
    }
    const char* data = bytes.data() + start;
    const qsizetype size = bytes.size() - start;
    const char* const end = data + size;
    // One check of the whole text; fields are looked at one by one only when it fails.
    const bool wellFormed = size == 0 || QByteArrayView(data, size).isValidUtf8();
    const std::size_t estimate = std::min<std::size_t>(estimateCells(data, size, separator), std::size_t(limits.maxCells));
    pool.reserveBytes(size);
    pool.reserveTexts(estimate);
    builder.reserve(estimate);

    int row = 0;
    std::size_t column = 0;
    bool rowHasText = false;
    bool full = false;
    qint64 budget = limits.maxCells;
    std::string quoted;

    // A field's text into the row; false when the sheet is full or the cell budget is spent.
    const auto addField = [&](const char* text, std::size_t length) -> bool {
        if (length > 0) {
            if (!rowHasText) {
                rowHasText = true;
                if (row >= kMaxRows) {
                    // A sheet holds no more rows: what was read opens.
                    full = true;
                    return false;
                }
            }
            if (column < std::size_t(kMaxColumns)) {
                if (--budget < 0) {
                    return false;
                }
                // A byte-order mark opening a field is dropped, as when decoding a text.
                if (length >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
                    static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
                    text += 3;
                    length -= 3;
                }
                const std::uint32_t id = wellFormed ? pool.add(QByteArrayView(text, qsizetype(length)))
                                                    : addUtf8(pool, std::string_view(text, length));
                builder.add(row, int(column), id);
            }
        }
        ++column;
        return true;
    };

    const char* p = data;
    bool stopped = false;
    while (p < end) {
        // At the start of a field.
        if (*p == '"') {
            // A quoted field; a quote without its closing partner is an ordinary character.
            quoted.clear();
            const char* q = p + 1;
            bool closed = false;
            while (q < end) {
                const char* quote = static_cast<const char*>(std::memchr(q, '"', std::size_t(end - q)));
                if (quote == nullptr) break;
                quoted.append(q, std::size_t(quote - q));
                if (quote + 1 < end && quote[1] == '"') {
                    quoted.push_back('"');
                    q = quote + 2;
                    continue;
                }
                q = quote + 1;
                closed = true;
                break;
            }
            if (closed) {
                p = q;
            } else {
                quoted.assign(1, '"');
                ++p;
            }
            // Whatever follows up to the separator belongs to the field.
            const char* stop = findSpecial(p, end, separator);
            quoted.append(p, std::size_t(stop - p));
            p = stop;
            if (!addField(quoted.data(), quoted.size())) {
                stopped = true;
                break;
            }
        } else {
            const char* stop = findSpecial(p, end, separator);
            if (!addField(p, std::size_t(stop - p))) {
                stopped = true;
                break;
            }
            p = stop;
        }
        if (p == end) {
            break;
        }
        if (*p == separator) {
            ++p;
            continue;
        }
        // A line end: CR LF, CR or LF.
        p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
        if (rowHasText) {
            ++row;
        }
        rowHasText = false;
        column = 0;
    }
    if (stopped && !full) {
        return {nullptr, QStringLiteral("The file has more cells than can be shown")};
    }
    if (full) {
        qDebug().noquote() << "CSV cut at" << kMaxRows << "rows";
    }
    workbook->sheets.push_back(builder.finish(QStringLiteral("Sheet1")));
    return {workbook, QString()};
}

ReadResult readCsv(const QString& path, const ReadLimits& limits) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {nullptr, file.errorString()};
    }
    const qint64 size = file.size();
    if (size > limits.maxCsvBytes) {
        return {nullptr, QStringLiteral("The file is too large (%1 MB; at most %2 MB)")
                             .arg(size >> 20)
                             .arg(limits.maxCsvBytes >> 20)};
    }
    if (size == 0) {
        return readCsvBytes(QByteArrayView());
    }
#if defined(__linux__)
    // Mapped with its pages filled in one go rather than one fault at a time.
    void* populated = mmap(nullptr, std::size_t(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.handle(), 0);
    if (populated != MAP_FAILED) {
        ReadResult result = readCsvBytes(QByteArrayView(static_cast<const char*>(populated), size), limits);
        munmap(populated, std::size_t(size));
        return result;
    }
#endif
    if (uchar* mapped = file.map(0, size)) {
        ReadResult result = readCsvBytes(QByteArrayView(reinterpret_cast<const char*>(mapped), size), limits);
        file.unmap(mapped);
        return result;
    }
    const QByteArray bytes = file.readAll();
    return readCsvBytes(bytes, limits);
}

}  // namespace sheets
