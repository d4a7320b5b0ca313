#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sheets/large_allocator.h"

namespace sheets {

// The largest sheet a workbook may have (XFD1048576).
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

enum CellFlag : std::uint8_t { bold = 1, italic = 2 };

template <typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

// Cell texts as UTF-8 in one buffer: an id per text, no object per text. Texts are added while
// reading and never change afterwards. Ends of texts are kept in 32 bits; the rare pool past
// 4 GiB notes where the high part grows.
class TextPool {
public:
    TextPool() { m_offsets.push_back(0); }
    std::uint32_t add(QByteArrayView utf8) {
        m_bytes.insert(m_bytes.end(), utf8.data(), utf8.data() + utf8.size());
        const std::uint64_t end = m_bytes.size();
        if (std::uint32_t(end >> 32) != m_high) {
            m_high = std::uint32_t(end >> 32);
            m_wraps.push_back({m_offsets.size(), m_high});
        }
        m_offsets.push_back(std::uint32_t(end));
        return std::uint32_t(m_offsets.size() - 2);
    }
    std::uint32_t add(QStringView text) { return add(QByteArrayView(text.toUtf8())); }
    QByteArrayView utf8(std::uint32_t id) const {
        const std::uint64_t start = position(id);
        return QByteArrayView(m_bytes.data() + start, qsizetype(position(id + 1) - start));
    }
    QString text(std::uint32_t id) const { return QString::fromUtf8(utf8(id)); }
    std::size_t size() const { return m_offsets.size() - 1; }
    std::size_t bytes() const { return m_bytes.size() + m_offsets.size() * sizeof(std::uint32_t); }
    void reserveBytes(qint64 bytes) { m_bytes.reserve(std::size_t(bytes)); }
    void reserveTexts(std::size_t texts) { m_offsets.reserve(texts + 1); }

private:
    struct Wrap {
        std::size_t index;   // first offset with this high part
        std::uint32_t high;
    };
    std::uint64_t position(std::size_t index) const {
        std::uint64_t high = 0;
        for (const Wrap& wrap : m_wraps) {
            if (wrap.index > index) break;
            high = wrap.high;
        }
        return (high << 32) | m_offsets[index];
    }

    LargeVector<char> m_bytes;
    LargeVector<std::uint32_t> m_offsets;
    std::vector<Wrap> m_wraps;
    std::uint32_t m_high = 0;
};

// One sheet: the cells that hold something, by row then column, as parallel columns of numbers
// into a shared text pool. The shown rectangle starts at A1 and ends at the last used row and
// column; empty cells cost nothing, so a lone far-away cell does not allocate the rectangle.
class Sheet {
public:
    struct Cell {
        std::uint32_t text = 0;  // id in the pool
        std::uint8_t flags = 0;  // CellFlag
    };

    Sheet() = default;
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    bool isEmpty() const { return m_columns.empty(); }
    std::size_t cellCount() const { return m_columns.size(); }

    std::optional<Cell> cell(int row, int column) const;
    // The cell's text form, "" for an empty cell.
    QString text(int row, int column) const;
    std::uint8_t flags(int row, int column) const;
    const TextPool& pool() const { return *m_pool; }

    // Calls f(row, column, cell) for every stored cell, by row then column.
    template <typename F>
    void forEachCell(F&& f) const {
        for (std::size_t r = 0; r < m_rowNumbers.size(); ++r) {
            for (std::uint32_t i = m_rowStarts[r]; i < m_rowStarts[r + 1]; ++i) {
                f(int(m_rowNumbers[r]), int(m_columns[i]), Cell{textAt(i), flagsAt(i)});
            }
        }
    }

private:
    friend class SheetBuilder;
    std::uint8_t flagsAt(std::size_t i) const { return m_flags.empty() ? 0 : m_flags[i]; }
    std::uint32_t textAt(std::size_t i) const { return m_texts.empty() ? m_firstText + std::uint32_t(i) : m_texts[i]; }

    QString m_name;
    std::shared_ptr<const TextPool> m_pool;
    int m_rowCount = 0;
    int m_columnCount = 0;
    LargeVector<std::uint32_t> m_rowNumbers;  // rows that hold cells, ascending
    LargeVector<std::uint32_t> m_rowStarts;   // first cell of each of those rows, plus the end
    LargeVector<std::uint16_t> m_columns;
    LargeVector<std::uint32_t> m_texts;  // empty when cell i has text m_firstText + i
    std::uint32_t m_firstText = 0;
    LargeVector<std::uint8_t> m_flags;  // empty while every cell is plain
};

// Collects a sheet's cells in any order (a later cell at the same place wins). Cells that come
// in reading order (by row, then column, as files hold them) go straight into the sheet's
// layout; the first one out of order switches to collecting and sorting.
class SheetBuilder {
public:
    explicit SheetBuilder(std::shared_ptr<const TextPool> pool) : m_pool(std::move(pool)) {}
    // False (and nothing stored) for a place outside A1:XFD1048576.
    bool add(int row, int column, std::uint32_t text, std::uint8_t flags = 0) {
        if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) {
            return false;
        }
        if (m_sorted) {
            if (m_rowNumbers.empty() || std::uint32_t(row) > m_rowNumbers.back()) {
                m_rowNumbers.push_back(std::uint32_t(row));
                m_rowStarts.push_back(std::uint32_t(m_columns.size()));
            } else if (std::uint32_t(row) < m_rowNumbers.back() || column <= m_columns.back()) {
                unsort();
            }
        }
        if (!m_sorted) {
            m_rows.push_back(std::uint32_t(row));
        }
        // A CSV file's texts are new and in cell order: their ids need not be stored.
        if (m_textsImplicit) {
            if (m_columns.empty()) {
                m_firstText = text;
            } else if (text != m_firstText + std::uint32_t(m_columns.size())) {
                storeTexts();
            }
        }
        if (!m_textsImplicit) m_texts.push_back(text);
        m_columns.push_back(std::uint16_t(column));
        if (flags != 0 || !m_flags.empty()) {
            m_flags.resize(m_columns.size() - 1, 0);
            m_flags.push_back(flags);
        }
        if (column > m_maxColumn) m_maxColumn = column;
        return true;
    }
    std::size_t size() const { return m_columns.size(); }
    // Room for about this many cells.
    void reserve(std::size_t cells);
    Sheet finish(const QString& name);

private:
    void unsort();
    void storeTexts();

    std::shared_ptr<const TextPool> m_pool;
    bool m_sorted = true;
    bool m_textsImplicit = true;
    std::uint32_t m_firstText = 0;
    int m_maxColumn = -1;
    // In order: the sheet's rows. Out of order: m_rows holds every cell's row.
    LargeVector<std::uint32_t> m_rowNumbers;
    LargeVector<std::uint32_t> m_rowStarts;
    LargeVector<std::uint32_t> m_rows;
    LargeVector<std::uint16_t> m_columns;
    LargeVector<std::uint32_t> m_texts;  // empty while cell i has text m_firstText + i
    LargeVector<std::uint8_t> m_flags;  // empty while every cell is plain
};

// A read workbook: its sheets in workbook order (hidden ones too) over one text pool.
struct Workbook {
    std::shared_ptr<TextPool> pool = std::make_shared<TextPool>();
    std::vector<Sheet> sheets;

    QStringList sheetNames() const;
    // The first sheet of that name, or null.
    const Sheet* sheet(const QString& name) const;
};

// A read result: the workbook, or the failure's text.
struct ReadResult {
    std::shared_ptr<const Workbook> workbook;
    QString error;
    bool ok() const { return workbook != nullptr; }
};

// One match of a search: a cell whose text contains the query, ignoring case.
struct CellMatch {
    int sheetIndex = 0;
    int row = 0;
    int column = 0;
    std::uint32_t text = 0;
};

// Every cell of every sheet whose text contains `query` (trimmed, case ignored), by sheet, row
// then column; an empty query finds nothing. Each distinct text is compared once.
std::vector<CellMatch> search(const Workbook& workbook, const QString& query);

}  // namespace sheets
