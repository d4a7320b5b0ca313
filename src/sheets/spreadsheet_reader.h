#pragma once

#include <QByteArrayView>
#include <QString>

#include "ooxml/zip_package.h"
#include "sheets/cell_store.h"

namespace sheets {

// Bounds on what one file may make us hold; crossing one is a failure with its text.
struct ReadLimits {
    qint64 maxCells = 16'000'000;
    qint64 maxCsvBytes = qint64(256) << 20;
    ooxml::ZipLimits zip;
};

// An .xlsx workbook: sheets in workbook order (hidden ones too), each sheet's XML streamed once
// into the cell store; shared and inline strings, numbers shown with their number formats
// (1900 and 1904 date systems), booleans, errors, cached formula values, bold and italic fonts.
// Cells past XFD1048576 and indexes out of range are left out.
ReadResult readXlsx(const QString& path, const ReadLimits& limits = {});

// An .xls workbook through FreeXL: values and their text form; FreeXL gives no fonts, so every
// cell is normal.
ReadResult readXls(const QString& path, const ReadLimits& limits = {});

// CSV text as one sheet named "Sheet1": separator detected among , ; tab and |, quoted fields
// with doubled quotes and line breaks, a byte-order mark and a leading "sep=" line honoured,
// rows whose fields are all empty dropped, malformed UTF-8 replaced.
ReadResult readCsv(const QString& path, const ReadLimits& limits = {});
ReadResult readCsvBytes(QByteArrayView bytes, const ReadLimits& limits = {});

// The separator a CSV text uses (',' when nothing says otherwise).
char detectCsvSeparator(QByteArrayView bytes);

// A workbook file by its extension (.xls through FreeXL, anything else as .xlsx).
ReadResult readWorkbook(const QString& path, const ReadLimits& limits = {});

// "AB12" as a 0-based row and column; false when it is not a reference inside XFD1048576.
bool parseCellReference(QStringView reference, int* row, int* column);

}  // namespace sheets
