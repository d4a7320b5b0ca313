// The spreadsheet readers on generated files, in one run:
//   a workbook of 1,000,000 cells (100,000 rows of ten columns: numbers, shared strings, dates)
//   read by our reader and by Debian's xlsx2csv on the same file, each as a whole program (ours
//   is sheets_read, the reader alone); the peak memory of reading it
//   (in a child process of its own); a search over its cells as the reader runs it; a 100 MB CSV
//   parsed; and the first paint of the grid scrolled to the middle of the sheet.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/theme/app_theme.h"
#include "features/reader/excel/excel_grid_view.h"
#include "features/reader/excel/excel_reader_bloc.h"
#include "sheets/spreadsheet_reader.h"

namespace {

constexpr int kRows = 100'000;
constexpr int kColumns = 10;
constexpr int kStrings = 1000;
constexpr qint64 kCsvBytes = qint64(100) << 20;

void report(const char* name, double value, const char* unit, double target) {
    std::printf("BENCH name=%s value=%.3f unit=%s target=%g\n", name, value, unit, target);
    std::fflush(stdout);
}

QString columnName(int column) {
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) name.prepend(QChar('A' + (c - 1) % 26));
    return name;
}

bool writeWorkbook(const QString& path) {
    QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    sheet.reserve(64 << 20);
    QStringList names;
    for (int c = 0; c < kColumns; ++c) names << columnName(c);
    for (int r = 0; r < kRows; ++r) {
        const QByteArray row = QByteArray::number(r + 1);
        sheet += "<row r=\"" + row + "\">";
        for (int c = 0; c < kColumns; ++c) {
            const QByteArray ref = names[c].toLatin1() + row;
            switch (c % 3) {
            case 0: sheet += "<c r=\"" + ref + "\"><v>" + QByteArray::number((r * 7919 + c) % 100000 / 7.0, 'g', 10) + "</v></c>"; break;
            case 1: sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number((r + c) % kStrings) + "</v></c>"; break;
            default: sheet += "<c r=\"" + ref + "\" s=\"1\"><v>" + QByteArray::number(40000 + r % 5000) + "</v></c>"; break;
            }
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    QByteArray strings = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    for (int i = 0; i < kStrings; ++i) strings += "<si><t>Item " + QByteArray::number(i) + "</t></si>";
    strings += "</sst>";
    const std::vector<std::pair<const char*, QByteArray>> entries = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>)"},
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)"},
        {"xl/styles.xml",
         R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="1"><font><sz val="11"/></font></fonts><cellXfs count="2"><xf numFmtId="0" fontId="0"/><xf numFmtId="14" fontId="0" applyNumberFormat="1"/></cellXfs></styleSheet>)"},
        {"xl/sharedStrings.xml", strings},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    int err = 0;
    zip* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const auto& [name, data] : entries) {
        zip_source_t* source = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = zip_file_add(z, name, source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
    }
    return zip_close(z) == 0;
}

bool writeCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray chunk;
    qint64 written = 0;
    for (int r = 0; written < kCsvBytes; ++r) {
        // About 130 bytes a row: 100 MB stays inside the rows of a sheet.
        chunk += QByteArray::number(r) + ",Item " + QByteArray::number(r % 997) + ",\"quoted, text\"," +
                 QByteArray::number(r * 0.25, 'f', 2) + ",2024-03-" + QByteArray::number(r % 28 + 1) +
                 ",Berlin,Deutschland,\"line\nbreak\",Some longer description text here," +
                 QByteArray::number(r * 7) + "\n";
        if (chunk.size() > (1 << 20)) {
            written += file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return true;
}

double elapsedMs(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    // The child that reads the workbook once, for its peak memory.
    if (argc == 3 && QByteArray(argv[1]) == "--read-xlsx") {
        QCoreApplication app(argc, argv);
        const sheets::ReadResult result = sheets::readXlsx(QString::fromLocal8Bit(argv[2]));
        return result.ok() && result.workbook->sheets.at(0).cellCount() == std::size_t(kRows) * kColumns ? 0 : 1;
    }
    // The generated files alone, for profiling.
    if (argc == 3 && QByteArray(argv[1]) == "--write-xlsx") {
        return writeWorkbook(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--write-csv") {
        return writeCsv(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    AppTheme::loadFonts();
    AppTheme::apply(AppTheme::Brightness::light);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("million.xlsx"));
    if (!writeWorkbook(xlsx)) {
        std::fprintf(stderr, "could not write the workbook\n");
        return 1;
    }

    // Peak memory of a read of its own.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read-xlsx"), xlsx});
    if (!child.waitForFinished(300000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the reading child failed\n");
        return 1;
    }
    struct rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    report("xlsx_1m_peak_rss_mib", double(usage.ru_maxrss) / 1024.0, "MiB", 200);

    // Our reading in this process, for the record.
    std::shared_ptr<const sheets::Workbook> workbook;
    double inProcess = 1e18;
    for (int pass = 0; pass < 2; ++pass) {
        QElapsedTimer timer;
        timer.start();
        sheets::ReadResult result = sheets::readXlsx(xlsx);
        inProcess = std::min(inProcess, elapsedMs(timer));
        if (!result.ok()) {
            std::fprintf(stderr, "read failed: %s\n", qPrintable(result.error));
            return 1;
        }
        workbook = result.workbook;
    }
    report("xlsx_1m_cells_ms", inProcess, "ms", 0);

    // Ours and xlsx2csv on the same file, each as a whole program (start, read, exit), taken in
    // turns so both see the same load; the best of three runs each.
    const QString xlsx2csv = QStandardPaths::findExecutable(QStringLiteral("xlsx2csv"));
    if (xlsx2csv.isEmpty()) {
        std::fprintf(stderr, "xlsx2csv not found (scripts/install-deps.sh --bench)\n");
    } else {
        const auto runMs = [](const QString& program, const QStringList& arguments) {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            QElapsedTimer timer;
            timer.start();
            process.start(program, arguments);
            const bool finished = process.waitForFinished(600000);
            const double ms = elapsedMs(timer);
            return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? ms : -1.0;
        };
        double ours = 1e18;
        double theirs = 1e18;
        for (int pass = 0; pass < 3; ++pass) {
            const double a = runMs(QStringLiteral(SHEETS_READ_EXECUTABLE), {xlsx});
            const double b = runMs(xlsx2csv, {xlsx, dir.filePath(QStringLiteral("million.csv"))});
            if (a < 0 || b < 0) {
                std::fprintf(stderr, "a whole-program read failed\n");
                return 1;
            }
            ours = std::min(ours, a);
            theirs = std::min(theirs, b);
        }
        std::printf("whole programs: xlsx2csv %.0f ms, ours %.0f ms\n", theirs, ours);
        report("xlsx_1m_cells_vs_xlsx2csv", ours / theirs, "ratio", 0.1);
    }

    // The search the reader runs on each change of the query.
    ExcelReaderSuccess state;
    state.workbook = workbook;
    state.sheetNames = workbook->sheetNames();
    double search = 1e18;
    qsizetype found = 0;
    for (int pass = 0; pass < 5; ++pass) {
        QElapsedTimer timer;
        timer.start();
        found = ExcelReaderBloc::performSearch(state, QStringLiteral("item 12")).size();
        search = std::min(search, elapsedMs(timer));
    }
    std::printf("search matches: %lld\n", static_cast<long long>(found));
    report("xlsx_search_1m_ms", search, "ms", 100);

    // CSV.
    const QString csv = dir.filePath(QStringLiteral("big.csv"));
    writeCsv(csv);
    const double csvMb = double(QFile(csv).size()) / 1e6;
    double csvMs = 1e18;
    for (int pass = 0; pass < 2; ++pass) {
        QElapsedTimer timer;
        timer.start();
        const sheets::ReadResult result = sheets::readCsv(csv);
        csvMs = std::min(csvMs, elapsedMs(timer));
        if (!result.ok()) {
            std::fprintf(stderr, "csv failed: %s\n", qPrintable(result.error));
            return 1;
        }
    }
    report("csv_parse_mb_per_s", csvMb / (csvMs / 1000.0), "MB/s", 200);

    // The grid: one screen painted after a scroll to the middle of the sheet.
    ExcelSheetView view(workbook, &workbook->sheets.front(), 0, QStringLiteral("Sheet is empty."));
    view.resize(665, 760);
    view.show();
    QCoreApplication::processEvents();
    (void)view.table()->viewport()->grab();
    double paint = 1e18;
    for (int pass = 0; pass < 5; ++pass) {
        QScrollBar* bar = view.table()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2 + pass * 9973);
        QElapsedTimer timer;
        timer.start();
        (void)view.table()->viewport()->grab();
        paint = std::min(paint, elapsedMs(timer));
    }
    report("grid_scroll_first_paint_ms", paint, "ms", 16);
    return 0;
}
