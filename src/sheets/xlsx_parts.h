#pragma once

// The large parts of an .xlsx package (worksheets, shared strings), read with XmlScanner.
// Internal to the .xlsx reader.

#include <QString>

#include <cstdint>
#include <vector>

#include "ooxml/zip_package.h"
#include "sheets/cell_store.h"
#include "sheets/number_format.h"

namespace sheets {

struct XlsxStyle {
    int format = -1;  // index into XlsxStyles::formats, -1 General
    std::uint8_t flags = 0;
};

struct XlsxStyles {
    std::vector<NumberFormat> formats;
    std::vector<XlsxStyle> cells;
};

struct XlsxSheetContext {
    TextPool& pool;
    const std::vector<std::uint32_t>& sharedStrings;
    const XlsxStyles& styles;
    bool date1904 = false;
    qint64 cellBudget = 0;
};

// "_x000D_" and the like: characters XML cannot hold as they are.
QString decodeXlsxEscapes(QString text);

// The shared-string table into the pool, one id per <si>. False with *error on a crossed bound;
// damaged XML keeps what was read.
bool readXlsxSharedStrings(ooxml::ZipPackage& package, const QString& part, TextPool& pool,
                           std::vector<std::uint32_t>& ids, QString* error);

// One worksheet part into the builder. False with *error on a crossed bound; damaged XML keeps
// what was read.
bool readXlsxSheet(ooxml::ZipPackage& package, const QString& part, XlsxSheetContext& context,
                   SheetBuilder& builder, QString* error);

}  // namespace sheets
