#pragma once

#include <QAbstractTableModel>
#include <QStackedWidget>
#include <QTableView>

#include <memory>
#include <optional>
#include <vector>

#include "features/reader/excel/excel_reader_state.h"

class QLabel;

// A sheet of the cell store as a table model: the rectangle from A1 to the last used cell,
// asked only for the cells on screen.
class ExcelGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFlagsRole = Qt::UserRole + 1;

    ExcelGridModel(std::shared_ptr<const sheets::Workbook> book, const sheets::Sheet* sheet, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    const sheets::Sheet* sheet() const { return m_sheet; }

private:
    std::shared_ptr<const sheets::Workbook> m_book;  // keeps the sheet alive
    const sheets::Sheet* m_sheet;
};

// The table of one sheet or of the CSV rows: thin light-grey grid lines, 16 units of space
// around, cells with 10 units of space left and right and 8 above and below, matches and the
// active match marked, zoom (Ctrl+wheel, Ctrl+Plus/Minus, up to 2.5x) and the active match
// brought into view. Only the cells on screen are painted.
class ExcelGridView : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 0.5;
    static constexpr double kMaxZoom = 2.5;
    static constexpr int kMargin = 32;

    // `useCellStyles`: bold and italic from the sheet (workbooks); CSV cells are always normal.
    ExcelGridView(std::shared_ptr<const sheets::Workbook> book, const sheets::Sheet* sheet, int sheetIndex,
                  bool useCellStyles, const QString& emptyMessage, QWidget* parent = nullptr);

    // Matches of other sheets are ignored (sheetIndex -1: all matches belong here).
    void setMatches(const QList<ExcelSearchMatch>& matches, const std::optional<ExcelSearchMatch>& currentMatch);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    void setEmptyMessage(const QString& message);

    QTableView* table() const { return m_table; }
    QLabel* emptyLabel() const { return m_empty; }
    bool isMatch(int row, int column) const;
    std::optional<std::pair<int, int>> activeCell() const { return m_active; }
    bool useCellStyles() const { return m_useCellStyles; }
    // Scrolls so the active cell is centred where the sheet allows (no active cell: nothing).
    void scrollToActiveCell();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyZoom();
    void measureColumns();

    std::shared_ptr<const sheets::Workbook> m_book;
    const sheets::Sheet* m_sheet;
    int m_sheetIndex;
    bool m_useCellStyles;
    QLabel* m_empty = nullptr;
    QTableView* m_table = nullptr;
    ExcelGridModel* m_model = nullptr;
    double m_zoom = 1.0;
    std::vector<int> m_baseWidths;  // measured widths at zoom 1 of the first columns
    std::vector<quint64> m_matchKeys;  // row << 16 | column, sorted
    std::optional<std::pair<int, int>> m_active;
    bool m_scrollPending = false;
};

// One workbook sheet.
class ExcelSheetView : public ExcelGridView {
    Q_OBJECT
public:
    ExcelSheetView(std::shared_ptr<const sheets::Workbook> workbook, const sheets::Sheet* sheet, int sheetIndex,
                   const QString& emptyMessage, QWidget* parent = nullptr)
        : ExcelGridView(std::move(workbook), sheet, sheetIndex, true, emptyMessage, parent) {}
};

// The rows of a CSV file.
class ExcelTableView : public ExcelGridView {
    Q_OBJECT
public:
    ExcelTableView(std::shared_ptr<const sheets::Workbook> rows, const QString& emptyMessage, QWidget* parent = nullptr)
        : ExcelGridView(rows, rows && !rows->sheets.empty() ? &rows->sheets.front() : nullptr, -1, false,
                        emptyMessage, parent) {}
};
