#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sheets {

// The largest sheet a workbook may have (XFD1048576).
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

enum CellFlag : std::uint8_t { bold = 1, italic = 2 };

// Cell texts as UTF-8 in one buffer: an id per text, no object per text. Texts are added while
// reading and never change afterwards.
class TextPool {
public:
    TextPool() { m_offsets.push_back(0); }
    std::uint32_t add(QByteArrayView utf8);
    std::uint32_t add(QStringView text) { return add(QByteArrayView(text.toUtf8())); }
    QByteArrayView utf8(std::uint32_t id) const {
        return QByteArrayView(m_bytes.constData() + m_offsets[id], m_offsets[id + 1] - m_offsets[id]);
    }
    QString text(std::uint32_t id) const { return QString::fromUtf8(utf8(id)); }
    std::size_t size() const { return m_offsets.size() - 1; }
    std::size_t bytes() const { return std::size_t(m_bytes.size()) + m_offsets.size() * sizeof(std::uint64_t); }
    void reserveBytes(qint64 bytes) { m_bytes.reserve(bytes); }

private:
    QByteArray m_bytes;
    std::vector<std::uint64_t> m_offsets;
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
                f(int(m_rowNumbers[r]), int(m_columns[i]), Cell{m_texts[i], m_flags[i]});
            }
        }
    }

private:
    friend class SheetBuilder;
    QString m_name;
    std::shared_ptr<const TextPool> m_pool;
    int m_rowCount = 0;
    int m_columnCount = 0;
    std::vector<std::uint32_t> m_rowNumbers;  // rows that hold cells, ascending
    std::vector<std::uint32_t> m_rowStarts;   // first cell of each of those rows, plus the end
    std::vector<std::uint16_t> m_columns;
    std::vector<std::uint32_t> m_texts;
    std::vector<std::uint8_t> m_flags;
};

// Collects a sheet's cells in any order (a later cell at the same place wins).
class SheetBuilder {
public:
    explicit SheetBuilder(std::shared_ptr<const TextPool> pool) : m_pool(std::move(pool)) {}
    // False (and nothing stored) for a place outside A1:XFD1048576.
    bool add(int row, int column, std::uint32_t text, std::uint8_t flags = 0);
    std::size_t size() const { return m_rows.size(); }
    Sheet finish(const QString& name);

private:
    std::shared_ptr<const TextPool> m_pool;
    std::vector<std::uint32_t> m_rows;
    std::vector<std::uint16_t> m_columns;
    std::vector<std::uint32_t> m_texts;
    std::vector<std::uint8_t> m_flags;
    bool m_sorted = true;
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
