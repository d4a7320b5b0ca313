#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <string>

#include "sheets/spreadsheet_reader.h"

namespace sheets {

namespace {

constexpr char kCandidates[] = {',', ';', '\t', '|'};

bool isAscii(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80) return false;
    }
    return true;
}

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

ReadResult readCsvBytes(QByteArrayView bytes, const ReadLimits& limits) {
    auto workbook = std::make_shared<Workbook>();
    TextPool& pool = *workbook->pool;
    pool.reserveBytes(bytes.size());
    SheetBuilder builder(workbook->pool);

    char separator = 0;
    const qsizetype start = readPreamble(bytes, &separator);
    if (separator == 0) {
        separator = detectCsvSeparator(bytes);
    }
    const char* data = bytes.data();
    const qsizetype size = bytes.size();

    std::string field;
    std::vector<std::string> fields;  // the fields of the row being read
    std::size_t fieldCount = 0;
    int row = 0;
    qint64 budget = limits.maxCells;
    QString error;
    bool rowHasText = false;

    const auto endField = [&] {
        if (fields.size() <= fieldCount) fields.emplace_back();
        fields[fieldCount].swap(field);
        field.clear();
        if (!fields[fieldCount].empty()) rowHasText = true;
        ++fieldCount;
    };
    bool full = false;
    const auto endRow = [&]() -> bool {
        endField();
        if (rowHasText) {
            if (row >= kMaxRows) {
                // A sheet holds no more rows: what was read opens.
                full = true;
                return false;
            }
            for (std::size_t column = 0; column < fieldCount && column < std::size_t(kMaxColumns); ++column) {
                const std::string& text = fields[column];
                if (text.empty()) continue;
                if (--budget < 0) {
                    error = QStringLiteral("The file has more cells than can be shown");
                    return false;
                }
                std::uint32_t id;
                if (isAscii(text.data(), text.size())) {
                    id = pool.add(QByteArrayView(text.data(), qsizetype(text.size())));
                } else {
                    // Malformed sequences become replacement characters.
                    id = pool.add(QByteArrayView(QString::fromUtf8(text.data(), qsizetype(text.size())).toUtf8()));
                }
                builder.add(row, int(column), id);
            }
            ++row;
        }
        fieldCount = 0;
        rowHasText = false;
        return true;
    };

    qsizetype i = start;
    bool atFieldStart = true;
    while (i < size) {
        const char c = data[i];
        if (atFieldStart && c == '"') {
            // A quoted field; a quote without its closing partner is an ordinary character.
            qsizetype j = i + 1;
            std::string quoted;
            bool closed = false;
            while (j < size) {
                const char* quote = static_cast<const char*>(memchr(data + j, '"', std::size_t(size - j)));
                if (quote == nullptr) break;
                const qsizetype q = quote - data;
                quoted.append(data + j, std::size_t(q - j));
                if (q + 1 < size && data[q + 1] == '"') {
                    quoted.push_back('"');
                    j = q + 2;
                    continue;
                }
                j = q + 1;
                closed = true;
                break;
            }
            if (!closed) {
                field.push_back('"');
                ++i;
                atFieldStart = false;
                continue;
            }
            field += quoted;
            i = j;
            atFieldStart = false;
            continue;
        }
        atFieldStart = false;
        if (c == separator) {
            endField();
            atFieldStart = true;
            ++i;
        } else if (c == '\n' || c == '\r') {
            if (!endRow()) {
                if (full) break;
                return {nullptr, error};
            }
            i += (c == '\r' && i + 1 < size && data[i + 1] == '\n') ? 2 : 1;
            atFieldStart = true;
        } else {
            // Copy the plain run up to the next special character at once.
            qsizetype j = i + 1;
            while (j < size && data[j] != separator && data[j] != '\n' && data[j] != '\r') ++j;
            field.append(data + i, std::size_t(j - i));
            i = j;
        }
    }
    if (!full && (!atFieldStart || fieldCount > 0 || !field.empty())) {
        if (!endRow() && !full) return {nullptr, error};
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
    if (uchar* mapped = file.map(0, size)) {
        ReadResult result = readCsvBytes(QByteArrayView(reinterpret_cast<const char*>(mapped), size), limits);
        file.unmap(mapped);
        return result;
    }
    const QByteArray bytes = file.readAll();
    return readCsvBytes(bytes, limits);
}

}  // namespace sheets
