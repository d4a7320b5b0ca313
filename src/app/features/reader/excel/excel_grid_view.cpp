#include "features/reader/excel/excel_grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "core/theme/app_theme.h"

namespace {

constexpr int kPadX = 10;
constexpr int kPadY = 8;
constexpr int kSpace = 16;
constexpr int kMeasuredRows = 200;
constexpr int kMeasuredColumns = 256;
constexpr int kMinColumnWidth = 48;
constexpr int kMaxColumnWidth = 360;
constexpr int kDefaultColumnWidth = 96;

class GridTable : public QTableView {
public:
    explicit GridTable(QWidget* parent) : QTableView(parent) {}
};

quint64 key(int row, int column) { return (quint64(quint32(row)) << 16) | quint64(quint16(column)); }

class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(ExcelGridView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const int flags = m_view->useCellStyles() ? index.data(ExcelGridModel::kFlagsRole).toInt() : 0;
        const bool dark = AppTheme::current() == AppTheme::Brightness::dark;
        const std::optional<std::pair<int, int>> active = m_view->activeCell();
        const bool isActive = active && active->first == index.row() && active->second == index.column();
        const bool isMatch = !isActive && m_view->isMatch(index.row(), index.column());
        const double zoom = m_view->zoom();
        QFont font = option.font;
        QColor textColour = AppTheme::colors().onSurface;
        if (!textColour.isValid()) textColour = dark ? QColor(255, 255, 255, 178) : QColor(0x1C, 0x1B, 0x1F);
        font.setBold(flags & sheets::CellFlag::bold);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QRectF cell = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (isActive) {
            QColor glow(0xE6, 0x51, 0x00);
            glow.setAlphaF(0.35);
            painter->setPen(QPen(glow, 4.0 * zoom));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cell.adjusted(1, 1, -1, -1));
            painter->fillRect(cell, QColor(0xFF, 0xB3, 0x00));
            painter->setPen(QPen(QColor(0xE6, 0x51, 0x00), 2.5 * zoom));
            painter->drawRect(cell.adjusted(1.25 * zoom, 1.25 * zoom, -1.25 * zoom, -1.25 * zoom));
            textColour = Qt::black;
            font.setBold(true);
        } else if (isMatch) {
            QColor fill = dark ? QColor(0xFF, 0xC1, 0x07) : QColor(0xFF, 0xE0, 0x82);
            fill.setAlphaF(dark ? 0.22 : 0.38);
            QColor border = dark ? QColor(0xFF, 0xB3, 0x00) : QColor(0xFF, 0xA0, 0x00);
            border.setAlphaF(0.6);
            painter->fillRect(cell, fill);
            painter->setPen(QPen(border, 1.2 * zoom));
            painter->drawRect(cell.adjusted(0.6 * zoom, 0.6 * zoom, -0.6 * zoom, -0.6 * zoom));
            textColour = dark ? Qt::white : QColor(0x1C, 0x1B, 0x1F);
            font.setWeight(QFont::DemiBold);
        }
        font.setItalic(flags & sheets::CellFlag::italic);
        painter->setFont(font);
        painter->setPen(textColour);
        const QRect inner = option.rect.adjusted(int(kPadX * zoom), int(kPadY * zoom), -int(kPadX * zoom), -int(kPadY * zoom));
        QString shown = text;
        shown.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(shown, Qt::ElideRight, inner.width()));
        painter->restore();
    }

private:
    ExcelGridView* m_view;
};

}  // namespace

ExcelGridModel::ExcelGridModel(std::shared_ptr<const sheets::Workbook> book, const sheets::Sheet* sheet, QObject* parent)
    : QAbstractTableModel(parent), m_book(std::move(book)), m_sheet(sheet) {}

int ExcelGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_sheet ? 0 : m_sheet->rowCount();
}

int ExcelGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_sheet ? 0 : m_sheet->columnCount();
}

QVariant ExcelGridModel::data(const QModelIndex& index, int role) const {
    if (!m_sheet || !index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        return m_sheet->text(index.row(), index.column());
    }
    if (role == kFlagsRole) {
        return int(m_sheet->flags(index.row(), index.column()));
    }
    return {};
}

ExcelGridView::ExcelGridView(std::shared_ptr<const sheets::Workbook> book, const sheets::Sheet* sheet, int sheetIndex,
                             bool useCellStyles, const QString& emptyMessage, QWidget* parent)
    : QStackedWidget(parent), m_book(std::move(book)), m_sheet(sheet), m_sheetIndex(sheetIndex),
      m_useCellStyles(useCellStyles) {
    m_empty = new QLabel(emptyMessage, this);
    m_empty->setObjectName(QStringLiteral("excelEmptyMessage"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    addWidget(m_empty);
    if (!m_sheet || m_sheet->rowCount() == 0) {
        return;
    }
    m_table = new GridTable(this);
    m_table->setObjectName(QStringLiteral("excelGrid"));
    m_model = new ExcelGridModel(m_book, m_sheet, m_table);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new CellDelegate(this));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setShowGrid(true);
    m_table->setGridStyle(Qt::SolidLine);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setStyleSheet(QStringLiteral("QTableView { gridline-color: #E0E0E0; border: none; }"));
    m_table->viewport()->installEventFilter(this);
    m_table->installEventFilter(this);
    setFocusProxy(m_table);
    measureColumns();
    applyZoom();
    // A stacked layout lays its pages over the whole widget, margins or not: the space around
    // the table comes from a frame of its own.
    auto* frame = new QWidget(this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(kSpace, kSpace, kSpace, kSpace);
    frameLayout->addWidget(m_table);
    addWidget(frame);
    setCurrentWidget(frame);
}

void ExcelGridView::measureColumns() {
    QFont boldFont = m_table->font();
    boldFont.setBold(true);
    const QFontMetrics boldMetrics(boldFont);
    const int columns = std::min(m_sheet->columnCount(), kMeasuredColumns);
    m_baseWidths.assign(std::size_t(columns), kMinColumnWidth);
    const int rows = std::min(m_sheet->rowCount(), kMeasuredRows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::optional<sheets::Sheet::Cell> cell = m_sheet->cell(r, c);
            if (!cell) continue;
            const QString text = m_sheet->pool().text(cell->text);
            // Bold, as a match is drawn.
            const int width = boldMetrics.horizontalAdvance(text) + 2 * kPadX + 2;
            m_baseWidths[std::size_t(c)] = std::clamp(std::max(m_baseWidths[std::size_t(c)], width), kMinColumnWidth,
                                                      kMaxColumnWidth);
        }
    }
}

void ExcelGridView::applyZoom() {
    if (!m_table) {
        return;
    }
    QFont font = QApplication::font(m_table);
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * m_zoom);
    } else {
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * m_zoom))));
    }
    m_table->setFont(font);
    const int rowHeight = QFontMetrics(font).height() + int(std::lround(2 * kPadY * m_zoom));
    m_table->verticalHeader()->setMinimumSectionSize(1);
    m_table->horizontalHeader()->setMinimumSectionSize(1);
    m_table->verticalHeader()->setDefaultSectionSize(std::max(1, rowHeight));
    m_table->horizontalHeader()->setDefaultSectionSize(std::max(1, int(kDefaultColumnWidth * m_zoom)));
    for (std::size_t c = 0; c < m_baseWidths.size(); ++c) {
        m_table->horizontalHeader()->resizeSection(int(c), std::max(1, int(m_baseWidths[c] * m_zoom)));
    }
}

void ExcelGridView::setZoom(double zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (!m_table || qFuzzyCompare(zoom, m_zoom)) {
        return;
    }
    // Keep the cell under the middle of the view where it is.
    const QPoint centre = m_table->viewport()->rect().center();
    const double fx = (m_table->horizontalScrollBar()->value() + centre.x()) / m_zoom;
    const double fy = (m_table->verticalScrollBar()->value() + centre.y()) / m_zoom;
    m_zoom = zoom;
    applyZoom();
    m_table->horizontalScrollBar()->setValue(int(fx * m_zoom - centre.x()));
    m_table->verticalScrollBar()->setValue(int(fy * m_zoom - centre.y()));
}

void ExcelGridView::setEmptyMessage(const QString& message) { m_empty->setText(message); }

void ExcelGridView::setMatches(const QList<ExcelSearchMatch>& matches, const std::optional<ExcelSearchMatch>& currentMatch) {
    std::vector<quint64> keys;
    for (const ExcelSearchMatch& match : matches) {
        if (m_sheetIndex < 0 || match.sheetIndex == m_sheetIndex) keys.push_back(key(match.rowIndex, match.columnIndex));
    }
    std::sort(keys.begin(), keys.end());
    std::optional<std::pair<int, int>> active;
    if (currentMatch && (m_sheetIndex < 0 || currentMatch->sheetIndex == m_sheetIndex)) {
        active = std::make_pair(currentMatch->rowIndex, currentMatch->columnIndex);
    }
    const bool activeChanged = active != m_active;
    if (keys == m_matchKeys && !activeChanged) {
        return;
    }
    m_matchKeys = std::move(keys);
    m_active = active;
    if (m_table) {
        m_table->viewport()->update();
    }
    if (activeChanged && m_active) {
        // Once the frame is laid out.
        m_scrollPending = true;
        QTimer::singleShot(0, this, [this] {
            if (m_scrollPending && isVisible()) {
                m_scrollPending = false;
                scrollToActiveCell();
            }
        });
    }
}

bool ExcelGridView::isMatch(int row, int column) const {
    return std::binary_search(m_matchKeys.begin(), m_matchKeys.end(), key(row, column));
}

void ExcelGridView::scrollToActiveCell() {
    if (!m_table || !m_active || m_active->first >= m_model->rowCount() || m_active->second >= m_model->columnCount()) {
        return;
    }
    QHeaderView* columns = m_table->horizontalHeader();
    QHeaderView* rows = m_table->verticalHeader();
    const QSize view = m_table->viewport()->size();
    if (view.isEmpty() || columns->length() <= 0 || rows->length() <= 0) {
        return;
    }
    // Centre the cell where the content allows, with a free margin at the ends.
    const auto place = [](double viewSize, double contentSize, double cellStart, double cellSize) {
        if (viewSize < contentSize) {
            const double x = std::clamp(viewSize / 2 - (cellStart + cellSize / 2), viewSize - contentSize - kMargin,
                                        double(kMargin));
            return -x;
        }
        return 0.0;
    };
    const int column = m_active->second;
    const int row = m_active->first;
    const double offsetX = place(view.width(), columns->length(), columns->sectionPosition(column), columns->sectionSize(column));
    const double offsetY = place(view.height(), rows->length(), rows->sectionPosition(row), rows->sectionSize(row));
    m_table->horizontalScrollBar()->setValue(int(std::lround(offsetX)));
    m_table->verticalScrollBar()->setValue(int(std::lround(offsetY)));
}

void ExcelGridView::showEvent(QShowEvent* event) {
    QStackedWidget::showEvent(event);
    if (m_scrollPending) {
        m_scrollPending = false;
        QTimer::singleShot(0, this, &ExcelGridView::scrollToActiveCell);
    }
}

bool ExcelGridView::eventFilter(QObject* watched, QEvent* event) {
    if (m_table && watched == m_table->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int steps = wheel->angleDelta().y() / 120;
            if (steps != 0) setZoom(m_zoom * std::pow(1.1, steps));
            return true;
        }
    }
    if (m_table && watched == m_table && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal) {
                setZoom(m_zoom * 1.25);
                return true;
            }
            if (key->key() == Qt::Key_Minus) {
                setZoom(m_zoom / 1.25);
                return true;
            }
            if (key->key() == Qt::Key_0) {
                setZoom(1.0);
                return true;
            }
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}
