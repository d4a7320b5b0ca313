#include <QFile>
#include <QDate>
#include <QDateTime>

#include <freexl.h>

#include "sheets/number_format.h"
#include "sheets/spreadsheet_reader.h"

namespace sheets {

namespace {

QString freexlError(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("file not found");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("out of memory");
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("not an Excel 97-2003 workbook");
    default: return QStringLiteral("damaged workbook (error %1)").arg(code);
    }
}

// FreeXL gives dates as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and "HH:MM:SS"; shown as a
// spreadsheet shows its default date forms.
QString dateText(const char* text, unsigned char type) {
    const QString value = QString::fromUtf8(text);
    if (type == FREEXL_CELL_DATE) {
        const QDate date = QDate::fromString(value, Qt::ISODate);
        return date.isValid() ? date.toString(QStringLiteral("M/d/yyyy")) : value;
    }
    if (type == FREEXL_CELL_DATETIME) {
        const QDateTime dateTime = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dateTime.isValid() ? dateTime.toString(QStringLiteral("M/d/yyyy H:mm")) : value;
    }
    return value;
}

}  // namespace

ReadResult readXls(const QString& path, const ReadLimits& limits) {
    const void* handle = nullptr;
    const QByteArray encoded = QFile::encodeName(path);
    int status = freexl_open(encoded.constData(), &handle);
    if (status != FREEXL_OK) {
        if (handle != nullptr) freexl_close(handle);
        return {nullptr, freexlError(status)};
    }
    struct Closer {
        const void* handle;
        ~Closer() { freexl_close(handle); }
    } closer{handle};

    unsigned int sheetCount = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) {
        return {nullptr, QStringLiteral("damaged workbook")};
    }
    auto workbook = std::make_shared<Workbook>();
    qint64 budget = limits.maxCells;
    for (unsigned int index = 0; index < sheetCount && index < 65535; ++index) {
        const char* name = nullptr;
        freexl_get_worksheet_name(handle, static_cast<unsigned short>(index), &name);
        SheetBuilder builder(workbook->pool);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(index)) == FREEXL_OK &&
            freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK) {
            rows = std::min<unsigned int>(rows, kMaxRows);
            for (unsigned int row = 0; row < rows; ++row) {
                for (unsigned short column = 0; column < columns && column < kMaxColumns; ++column) {
                    FreeXL_CellValue cell;
                    if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK) continue;
                    QString text;
                    switch (cell.type) {
                    case FREEXL_CELL_INT: text = QString::number(cell.value.int_value); break;
                    case FREEXL_CELL_DOUBLE: text = NumberFormat::general(cell.value.double_value); break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        text = cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
                        break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        text = cell.value.text_value ? dateText(cell.value.text_value, cell.type) : QString();
                        break;
                    default: break;
                    }
                    if (text.isEmpty()) continue;
                    if (--budget < 0) {
                        return {nullptr, QStringLiteral("The workbook has more cells than can be shown")};
                    }
                    builder.add(int(row), int(column), workbook->pool->add(QStringView(text)));
                }
            }
        }
        workbook->sheets.push_back(builder.finish(name ? QString::fromUtf8(name) : QString()));
    }
    return {workbook, QString()};
}

}  // namespace sheets
