#include "sheets/cell_store.h"

#include <algorithm>
#include <numeric>

namespace sheets {

std::optional<Sheet::Cell> Sheet::cell(int row, int column) const {
    if (row < 0 || column < 0) {
        return std::nullopt;
    }
    const auto rowIt = std::lower_bound(m_rowNumbers.begin(), m_rowNumbers.end(), std::uint32_t(row));
    if (rowIt == m_rowNumbers.end() || *rowIt != std::uint32_t(row)) {
        return std::nullopt;
    }
    const std::size_t r = std::size_t(rowIt - m_rowNumbers.begin());
    const auto first = m_columns.begin() + m_rowStarts[r];
    const auto last = m_columns.begin() + m_rowStarts[r + 1];
    const auto colIt = std::lower_bound(first, last, std::uint16_t(column));
    if (colIt == last || *colIt != std::uint16_t(column)) {
        return std::nullopt;
    }
    const std::size_t i = std::size_t(colIt - m_columns.begin());
    return Cell{textAt(i), flagsAt(i)};
}

QString Sheet::text(int row, int column) const {
    const std::optional<Cell> found = cell(row, column);
    return found ? m_pool->text(found->text) : QString();
}

std::uint8_t Sheet::flags(int row, int column) const {
    const std::optional<Cell> found = cell(row, column);
    return found ? found->flags : 0;
}

void SheetBuilder::reserve(std::size_t cells) {
    m_columns.reserve(cells);
    m_texts.reserve(cells);
}

void SheetBuilder::storeTexts() {
    m_textsImplicit = false;
    m_texts.resize(m_columns.size());
    std::iota(m_texts.begin(), m_texts.end(), m_firstText);
}

void SheetBuilder::unsort() {
    m_sorted = false;
    m_rows.reserve(m_columns.capacity());
    for (std::size_t r = 0; r < m_rowNumbers.size(); ++r) {
        const std::size_t end = r + 1 < m_rowNumbers.size() ? m_rowStarts[r + 1] : m_columns.size();
        m_rows.insert(m_rows.end(), end - m_rowStarts[r], m_rowNumbers[r]);
    }
    m_rowNumbers = {};
    m_rowStarts = {};
}

Sheet SheetBuilder::finish(const QString& name) {
    Sheet sheet;
    sheet.m_name = name;
    sheet.m_pool = m_pool;
    if (m_sorted) {
        // Already in the sheet's layout, each place once.
        if (m_textsImplicit) {
            m_texts = {};
            sheet.m_firstText = m_firstText;
        }
        sheet.m_rowNumbers = std::move(m_rowNumbers);
        sheet.m_rowStarts = std::move(m_rowStarts);
        sheet.m_rowStarts.push_back(std::uint32_t(m_columns.size()));
        sheet.m_columns = std::move(m_columns);
        sheet.m_texts = std::move(m_texts);
        sheet.m_flags = std::move(m_flags);
        if (!sheet.m_flags.empty()) sheet.m_flags.resize(sheet.m_columns.size(), 0);
        // Room reserved for a size a file claimed but did not fill is given back.
        if (sheet.m_columns.capacity() > 2 * sheet.m_columns.size() + 4096) {
            sheet.m_columns.shrink_to_fit();
            sheet.m_texts.shrink_to_fit();
            sheet.m_flags.shrink_to_fit();
        }
        sheet.m_rowNumbers.shrink_to_fit();
        sheet.m_rowStarts.shrink_to_fit();
        sheet.m_rowCount = sheet.m_rowNumbers.empty() ? 0 : int(sheet.m_rowNumbers.back()) + 1;
        sheet.m_columnCount = m_maxColumn + 1;
        m_rowNumbers = {};
        m_rowStarts = {};
        m_columns = {};
        m_texts = {};
        m_flags = {};
        m_textsImplicit = true;
        m_maxColumn = -1;
        return sheet;
    }
    if (m_textsImplicit) storeTexts();
    const std::size_t n = m_rows.size();
    // Stable, so of two cells at one place the later one comes last and wins below.
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return m_rows[a] != m_rows[b] ? m_rows[a] < m_rows[b] : m_columns[a] < m_columns[b];
    });
    sheet.m_columns.reserve(n);
    sheet.m_texts.reserve(n);
    const bool plain = m_flags.empty();
    if (!plain) {
        m_flags.resize(n, 0);
        sheet.m_flags.reserve(n);
    }
    int maxColumn = -1;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = order[k];
        const std::uint32_t row = m_rows[i];
        const std::uint16_t column = m_columns[i];
        if (sheet.m_rowNumbers.empty() || sheet.m_rowNumbers.back() != row) {
            sheet.m_rowNumbers.push_back(row);
            sheet.m_rowStarts.push_back(std::uint32_t(sheet.m_columns.size()));
        } else if (sheet.m_columns.back() == column) {
            sheet.m_texts.back() = m_texts[i];
            if (!plain) sheet.m_flags.back() = m_flags[i];
            continue;
        }
        sheet.m_columns.push_back(column);
        sheet.m_texts.push_back(m_texts[i]);
        if (!plain) sheet.m_flags.push_back(m_flags[i]);
        maxColumn = std::max(maxColumn, int(column));
    }
    sheet.m_rowStarts.push_back(std::uint32_t(sheet.m_columns.size()));
    sheet.m_rowCount = sheet.m_rowNumbers.empty() ? 0 : int(sheet.m_rowNumbers.back()) + 1;
    sheet.m_columnCount = maxColumn + 1;
    sheet.m_rowNumbers.shrink_to_fit();
    sheet.m_rowStarts.shrink_to_fit();
    m_rows = {};
    m_columns = {};
    m_texts = {};
    m_flags = {};
    m_sorted = true;
    m_textsImplicit = true;
    m_maxColumn = -1;
    return sheet;
}

QStringList Workbook::sheetNames() const {
    QStringList names;
    for (const Sheet& sheet : sheets) {
        names << sheet.name();
    }
    return names;
}

const Sheet* Workbook::sheet(const QString& name) const {
    for (const Sheet& sheet : sheets) {
        if (sheet.name() == name) {
            return &sheet;
        }
    }
    return nullptr;
}

namespace {

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// `needle` is lower-case ASCII.
bool containsAsciiFolded(QByteArrayView hay, QByteArrayView needle) {
    const qsizetype n = needle.size();
    if (n > hay.size()) {
        return false;
    }
    const char first = needle[0];
    for (qsizetype i = 0; i + n <= hay.size(); ++i) {
        if (lowerAscii(hay[i]) != first) {
            continue;
        }
        qsizetype k = 1;
        while (k < n && lowerAscii(hay[i + k]) == needle[k]) {
            ++k;
        }
        if (k == n) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<CellMatch> search(const Workbook& workbook, const QString& query) {
    std::vector<CellMatch> matches;
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty()) {
        return matches;
    }
    const QByteArray needleUtf8 = needle.toUtf8();
    const bool asciiNeedle = isAscii(needleUtf8);
    const TextPool& pool = *workbook.pool;
    // 0 unknown, 1 no, 2 yes: a shared text is compared once however many cells show it.
    std::vector<std::uint8_t> seen(pool.size(), 0);
    const auto matchesText = [&](std::uint32_t id) {
        std::uint8_t& known = seen[id];
        if (known == 0) {
            const QByteArrayView text = pool.utf8(id);
            bool found;
            if (asciiNeedle && isAscii(text)) {
                found = containsAsciiFolded(text, needleUtf8);
            } else {
                found = QString::fromUtf8(text).toLower().contains(needle);
            }
            known = found ? 2 : 1;
        }
        return known == 2;
    };
    for (std::size_t s = 0; s < workbook.sheets.size(); ++s) {
        workbook.sheets[s].forEachCell([&](int row, int column, Sheet::Cell cell) {
            if (matchesText(cell.text)) {
                matches.push_back(CellMatch{int(s), row, column, cell.text});
            }
        });
    }
    return matches;
}

}  // namespace sheets
