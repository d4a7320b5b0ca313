#pragma once

#include <QList>
#include <QString>

#include <functional>

// Reads the text of one document for the index, unit by unit in reading order, without holding
// more than one unit (a page, a group of blocks or of cells) besides what its engine holds.
//
// Places are numbered as the readers number them:
// - PDF: `page`, 0-based, one unit a page (QPdfDocument::getAllText, as the PDF reader's search).
// - Word: `block`, the index into docx::Layout::blockTexts(), which the Word reader's search
//   (DocxSearchController) numbers its matches by: every QTextDocument block of every section in
//   order, so a paragraph is one block and each paragraph of a table cell is one block, plus the
//   empty block QTextDocument keeps after each table; footnotes follow the body. Empty blocks
//   are numbered but hold no text.
// - Spreadsheets: `sheet` in workbook order (hidden ones too), `row` and `column` 0-based as the
//   cell store and the spreadsheet reader number them; the text is the cell's shown text.
// A unit holds one or more parts joined by '\n' (a part never holds '\n'); `parts` gives each
// part's place, so a match's offset in the unit gives its block or cell.
namespace contentindex {

enum class Format { none, pdf, word, workbook, csv };

// By the lower-case extension of `path`: pdf, docx, xlsx/xlsm/xls, csv.
Format formatOf(const QString& path);

struct Place {
    int page = -1;
    int block = -1;
    int sheet = -1;
    int row = -1;
    int column = -1;
    friend bool operator==(const Place&, const Place&) = default;
};

struct Unit {
    QString text;
    QList<Place> parts;  // one a part of `text`
};

enum class Outcome {
    indexed,
    password,   // a PDF that needs a password (never asked for here)
    damaged,    // the engine could not read it
    tooLarge,   // over the bounds on file size or cells
    timeout,    // reading took longer than allowed
    noText,     // readable, but without any text (e.g. a scanned PDF)
    cancelled,  // the caller asked to stop
    unsupported,
};

// The stored name of an outcome ("indexed", "password", "damaged", "too-large", ...).
QString outcomeName(Outcome outcome);
Outcome outcomeFromName(const QString& name);

struct ExtractLimits {
    qint64 maxTextChars = qint64(10) << 20;       // about 20 MB of UTF-16 text; the rest is left out
    qint64 maxFileBytes = qint64(1) << 30;        // any document
    qint64 maxCsvBytes = qint64(64) << 20;        // a CSV is read whole
    qint64 maxSpreadsheetBytes = qint64(200) << 20;
    qint64 maxCells = 4'000'000;
    int unitChars = 2000;                         // blocks and cells are grouped up to this
    double timeoutSeconds = 30;                   // CPU time of the reading thread
};

struct ExtractResult {
    Outcome outcome = Outcome::indexed;
    QString detail;     // the engine's error, or why text was left out
    qint64 chars = 0;   // text given to the sink
    bool truncated = false;
};

// Between units `proceed` is asked whether to go on (it may also block, e.g. while paused);
// false ends the read as cancelled. `sink` gets each unit.
ExtractResult extract(const QString& path, Format format, const ExtractLimits& limits,
                      const std::function<bool()>& proceed, const std::function<void(Unit&&)>& sink);

// Text as stored: NFC, without control characters (the markers of highlights are control
// characters), each line break turned into a space.
QString cleanText(QString text);

}  // namespace contentindex
