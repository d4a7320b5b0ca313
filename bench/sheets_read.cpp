// Reads one spreadsheet file the way the reader does and exits: the whole program, for timing
// beside other tools' whole programs. Prints the sheet, row, column and cell counts.
#include <QString>

#include <cstdio>

#include "sheets/spreadsheet_reader.h"

int main(int argc, char** argv) {
    // No application object: the readers need none.
    if (argc != 2) {
        std::fprintf(stderr, "usage: sheets_read FILE.xlsx|FILE.xls|FILE.csv\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const sheets::ReadResult result = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
                                          ? sheets::readCsv(path)
                                          : sheets::readWorkbook(path);
    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    std::size_t cells = 0;
    for (const sheets::Sheet& sheet : result.workbook->sheets) {
        cells += sheet.cellCount();
        std::printf("%s: %d rows, %d columns\n", qPrintable(sheet.name()), sheet.rowCount(), sheet.columnCount());
    }
    std::printf("%zu cells\n", cells);
    return 0;
}
